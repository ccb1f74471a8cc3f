#include "content/controls/ControlsHud.hpp"

#include <array>
#include <string>

#include "content/controls/AbilityIcons.hpp"
#include "content/controls/AbilityReadiness.hpp"
#include "content/controls/ShapePainter.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiScale.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "menu/AbilityButtons.hpp"
#include "menu/Keyboard.hpp"
#include "menu/TouchPoint.hpp"
#include "menu/TouchScreen.hpp"

namespace content {
namespace {

// Canvas units. The buttons sit round a centre as a controller's A, X, Y and B do; the left
// one stays right of the pad's area.
constexpr glm::vec2 buttonsCentre{700, -280};
constexpr float buttonSpacing = 140;
constexpr float buttonSide = 176;  // the picture, shadow included; the face is about 143 across
constexpr std::array<glm::vec2, 4> buttonOffsets{glm::vec2{0, -1}, glm::vec2{-1, 0},
                                                 glm::vec2{0, 1}, glm::vec2{1, 0}};
constexpr float padBaseSide = 240;
constexpr float padKnobSide = 110;

eng::SpritePtr padBaseSprite() {
    return paintedSprite(256, "Pad base", [](ShapePainter& paint, glm::vec2 c) {
        // A dark halo outside the rim lifts it off a light ground; the inside stays see-through.
        paint.ring(c, 116, 8, {0, 0, 0, 0.12f});
        paint.disc(c, 112, {1, 1, 1, 0.14f});
        paint.ring(c, 110, 6, {1, 1, 1, 0.55f});
        paint.ring(c, 46, 3, {1, 1, 1, 0.25f});
    });
}

eng::SpritePtr padKnobSprite() {
    return paintedSprite(128, "Pad knob", [](ShapePainter& paint, glm::vec2 c) {
        paint.softDisc(c - glm::vec2(0, 5), 58, 10, {0, 0, 0, 0.35f});
        eng::Color knob = AbilityIcons::accent;
        knob.a = 0.9f;
        paint.disc(c, 54, knob);
        paint.ring(c, 52, 4, {1, 1, 1, 0.8f});
        paint.softDisc(c + glm::vec2(-14, 16), 16, 14, {1, 1, 1, 0.35f});
    });
}

eng::SpritePtr hintSprite() {
    return paintedSprite(64, "Hint", [](ShapePainter& paint, glm::vec2 c) {
        paint.disc(c, 30, {1, 1, 1, 1});
    });
}

// An image that only shows: touches pass through it to what lies below.
eng::ui::Image& picture(eng::SceneObject& o, eng::SpritePtr sprite, eng::Color c = {1, 1, 1, 1}) {
    auto& image = o.addComponent<eng::ui::Image>(std::move(sprite), c);
    image.raycastTarget = false;
    return image;
}

}  // namespace

ControlsHud buildControls(eng::World&, eng::SceneObject& canvasRoot) {
    ControlsHud hud;

    // The pad group spans the canvas: base and knob are placed in canvas units.
    eng::SceneObject& group = uiNode(canvasRoot, "Pad", {0, 0}, {0, 0});
    group.addComponent<UiScaleParts>();
    // The pictures are painted once per process; every stage start shares them.
    static const eng::SpritePtr baseSprite = padBaseSprite();
    static const eng::SpritePtr knobSprite = padKnobSprite();
    static const eng::SpritePtr hint = hintSprite();
    picture(uiNode(group, "Base", {0, 0}, {padBaseSide, padBaseSide}), baseSprite);
    eng::SceneObject& knob = uiNode(group, "Knob", {0, 0}, {padKnobSide, padKnobSide});
    picture(knob, knobSprite);
    group.setActive(false);

    eng::SceneObject& buttons = uiNode(canvasRoot, "Abilities", buttonsCentre, {0, 0});
    const eng::SpritePtr plain = AbilityIcons::plainButtonSprite();
    const float faceRadius = AbilityIcons::faceRadius * buttonSide / AbilityIcons::side;
    const float faceLift =
        (AbilityIcons::faceCentreY - AbilityIcons::side * 0.5f) * buttonSide / AbilityIcons::side;
    for (int i = 0; i < AbilityButtons::count; ++i) {
        const std::string name = "Ability " + std::to_string(i + 1);
        eng::SceneObject& b = uiNode(buttons, name.c_str(), buttonOffsets[i] * buttonSpacing,
                                     {buttonSide, buttonSide});
        b.addComponent<eng::ui::Image>(plain);
        b.addComponent<eng::ui::Button>();
        // The key's number on the rim, top left, where a thumb on the face leaves it visible.
        const glm::vec2 corner = glm::vec2(-0.72f, 0.72f) * faceRadius + glm::vec2(0, faceLift);
        eng::SceneObject& badge = uiNode(b, "Hint", corner, {46, 46});
        picture(badge, hint, AbilityIcons::accent);
        eng::SceneObject& label = uiNode(badge, "Key", {0, 1}, {46, 46});
        label.addComponent<eng::ui::Text>(std::to_string(i + 1), 30.0f, eng::Color{1, 1, 1, 1})
            .raycastTarget = false;
    }

    eng::SceneObject& schemes = canvasRoot.createChild("Controls");
    auto& touchScreen = schemes.addComponent<TouchScreen>();
    touchScreen.pad = &knob.node();
    touchScreen.buttonsParent = &buttons.node();
    touchScreen.sprites = AbilityIcons::buttonSprites();
    auto& touchPoint = schemes.addComponent<TouchPoint>();
    auto& keyboard = schemes.addComponent<Keyboard>();
    auto& abilityButtons = schemes.addComponent<AbilityButtons>();
    abilityButtons.buttonsParent = &buttons.node();
    schemes.addComponent<AbilityReadiness>().buttonsParent = &buttons.node();

    hud.padGroup = &group;
    hud.pad = &knob.node();
    hud.buttonsParent = &buttons.node();
    hud.schemes = &schemes;
    hud.touchScreen = &touchScreen;
    hud.touchPoint = &touchPoint;
    hud.keyboard = &keyboard;
    hud.abilityButtons = &abilityButtons;
    return hud;
}

}  // namespace content
