/*
 * Builds two plain title screens with one shared function, registered under two scene numbers. The
 * button and the key shortcut meet in the Play button's click, whose listener plays the sound and
 * loads the Game scene. The only difference in layout comes from the quit callback, which may be
 * empty.
 */
#include "content/game/PlaceholderScenes.hpp"

#include <string>
#include <utility>

#include "content/game/GameSounds.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiShapes.hpp"
#include "core/Scene.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"

namespace content {

namespace {

// Looks up the world at the moment of the click; without a world or an audio system it stays
// silent and the caller carries on.
void clickSound() {
    if (eng::World* w = eng::World::current())
        if (auto* audio = w->system<eng::Audio>()) audio->playOneShot(gameSounds().click);
}

// Enter or the pad's A starts the stage, as the button does.
class StartKey : public eng::ComponentOf<StartKey> {
public:
    eng::Ref<eng::ui::Button> play;
    void update() override {
        auto* in = world().system<eng::Input>();
        if (!in) return;
        // Going through click() keeps the sound and the scene load in the button's listener, so
        // key and pointer cannot drift apart.
        if (in->getKeyDown(eng::Key::Return) || in->getButtonDown("A"))
            if (eng::ui::Button* b = play.get()) b->click();
    }
    // A further Ref member of this class has to be passed to the visitor here as well.
    void visitRefs(eng::RefVisitor& v) override { v(play); }
};

// An empty quit leaves out the Quit button and centres Play.
void buildScreen(eng::World& w, SceneName name, const std::string& title,
                 const std::string& subtitle, const std::function<void()>& quit) {
    Scene::current = name;
    eng::SceneObject& cam = w.create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<eng::Camera>().backgroundColor = {0.16f, 0.3f, 0.36f, 1};

    eng::SceneObject& root = w.create("Canvas");
    root.addComponent<eng::ui::Canvas>().matchWidthOrHeight = 0.5f;
    // The glows are decoration, so they are taken out of raycasts and cannot catch a press.
    uiNode(root, "Glow", {-520, 260}, {900, 900})
        .addComponent<eng::ui::Image>(discSprite(), eng::Color{0.55f, 0.85f, 0.6f, 0.12f})
        .raycastTarget = false;
    uiNode(root, "Glow2", {600, -300}, {700, 700})
        .addComponent<eng::ui::Image>(discSprite(), eng::Color{0.98f, 0.75f, 0.35f, 0.1f})
        .raycastTarget = false;
    eng::SceneObject& panel = roundedPanel(root, "Panel", {0, 0}, {1100, 620});
    label(panel, "Title", {0, 190}, {1000, 130}, title, 96);
    label(panel, "Subtitle", {0, 60}, {1000, 90}, subtitle, 38, palette::softText);
    // With both buttons, the centres at -190 and 190 and the width of 340 leave a gap of 40
    // between them.
    auto& play = textButton(panel, "Play", {quit ? -190.0f : 0.0f, -170}, {340, 120}, "Play");
    play.addListener([] {
        clickSound();
        Scene::Load(SceneName::Game);
    });
    if (quit) {
        auto& q = textButton(panel, "Quit", {190, -170}, {340, 120}, "Quit",
                             eng::Color{0.42f, 0.46f, 0.55f, 1});
        // Captures a copy of the function, since the reference parameter is gone by the time the
        // button is pressed.
        q.addListener([quit] {
            clickSound();
            quit();
        });
    }
    w.create("Keys").addComponent<StartKey>().play = &play;
}

}  // namespace

void registerPlaceholderScenes(eng::World& world, std::function<void()> quit) {
    // The scene builder keeps its own copy of quit, so it can run again whenever the menu is
    // loaded.
    world.registerScene(static_cast<int>(SceneName::Menu), [quit](eng::World& w) {
        buildScreen(w, SceneName::Menu, "Hatchling", "Grow your creature through 80 stages.", quit);
    });
    world.registerScene(static_cast<int>(SceneName::BodyShapeEditor), [](eng::World& w) {
        buildScreen(w, SceneName::BodyShapeEditor, "Body shape",
                    "Your creature keeps its shape for now.", {});
    });
}

}  // namespace content
