/*
 * Builds the slider row once per world and hands the same template to later callers. The lookup
 * comes first, and a new template is registered before it is filled. The track's image takes the
 * presses, while the knob and its shine ignore them.
 */
#include "content/bodyshape/ShapeSlider.hpp"

#include "content/bodyshape/BodyShapeLooks.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiShapes.hpp"
#include "editor/MySlider.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace content {

eng::SceneObject& shapeSliderTemplate(eng::World& world) {
    if (eng::SceneObject* made = world.findTemplate("BodyShape/Slider")) return *made;
    eng::SceneObject& t = world.createTemplate("Slider");
    world.registerTemplate("BodyShape/Slider", t);
    t.addComponent<eng::ui::RectTransform>(shapeSliderTrack);
    t.addComponent<eng::ui::Image>(sliderTrackSprite(shapeSliderTrack), eng::Color{1, 1, 1, 1});

    constexpr float knob = 48;
    eng::SceneObject& marker = uiNode(t, "Marker", {0, 0}, {knob, knob});
    marker.addComponent<eng::ui::Image>(discSprite(), palette::accent).raycastTarget = false;
    uiNode(marker, "Shine", {-6, 7}, {knob * 0.42f, knob * 0.42f})
        .addComponent<eng::ui::Image>(discSprite(), eng::Color{1, 1, 1, 0.45f})
        .raycastTarget = false;

    // With a 320 track the edges are at -160 and 160. The name spans -396 to -196 and the value
    // 190 to 260. The knob reaches 24 past an end tick, to 184, so both gaps must stay above 24 to
    // keep it off the text.
    const float edge = shapeSliderTrack.x * 0.5f;
    auto& name = label(t, "Name", {-edge - 36 - shapeSliderNameWidth * 0.5f, 0},
                       {shapeSliderNameWidth, 60}, "", 32, palette::softText);
    name.alignment = eng::ui::TextAnchor::MiddleRight;
    name.wrap = false;
    auto& value = label(t, "Value", {edge + 30 + shapeSliderValueWidth * 0.5f, 0},
                        {shapeSliderValueWidth, 60}, "0", 32);
    value.alignment = eng::ui::TextAnchor::MiddleLeft;
    value.wrap = false;

    auto& slider = t.addComponent<MySlider>();
    slider.valueText = &value;
    return t;
}

}  // namespace content
