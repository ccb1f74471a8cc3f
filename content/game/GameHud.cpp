/*
 * Builds the whole in-game interface as one tree under a new canvas: bars, pause icon, stage
 * banner, pause menu, end-of-stage window and video notice. buildGameHud connects it in three
 * directions: the fills go into the UI's bars, the buttons call methods of the Controller, and the
 * parts that change during play are returned in a GameHud. The windows are built complete and then
 * switched off, so showing one later means activating it and setting its texts. The helpers above
 * it make the repeated pieces: a bar row, a dim, a button with its click sound and the banner's
 * animation.
 */
#include "content/game/GameHud.hpp"

#include <memory>
#include <string>

#include "content/game/GameSounds.hpp"
#include "content/game/StatusHud.hpp"
#include "content/settings/SettingsWindow.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiShapes.hpp"
#include "engine/anim/Animation.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "play/stage/Controller.hpp"
#include "play/stage/UI.hpp"

namespace content {

namespace {

// Size of a bar's fill; barRow derives the track from it, so both change together.
constexpr glm::vec2 barSize{420, 34};
const eng::Color dnaColor{0.62f, 0.45f, 0.98f, 1};
const eng::Color healthColor{0.93f, 0.33f, 0.35f, 1};
const eng::Color staminaColor{0.99f, 0.77f, 0.26f, 1};
// For the secondary choices, so that the button left in its default colour stands out.
const eng::Color quietButton{0.4f, 0.45f, 0.55f, 1};

// One bar row: its name, a dark track and the fill over it.
void barRow(eng::SceneObject& panel, const char* name, float y, eng::Color color, UI::Bar& bar) {
    label(panel, name, {-205, y}, {150, 44}, name, 30, palette::softText).alignment =
        eng::ui::TextAnchor::MiddleRight;
    const glm::vec2 at{90, y};
    // The track is 10 units larger each way, 430 by 44, which leaves a rim of 5 around the fill.
    // Neither image takes touches.
    uiNode(panel, "Track", at, barSize + glm::vec2(10, 10))
        .addComponent<eng::ui::Image>(roundedRectSprite(barSize + glm::vec2(10, 10), 22),
                                      eng::Color{0.05f, 0.06f, 0.09f, 0.85f})
        .raycastTarget = false;
    eng::SceneObject& fill = uiNode(panel, "Fill", at, barSize);
    auto& image = fill.addComponent<eng::ui::Image>(roundedRectSprite(barSize, 17), color);
    // Filled lets the bar show a part of the sprite, and the UI is handed this image and its
    // rectangle to drive.
    image.type = eng::ui::Image::Type::Filled;
    image.raycastTarget = false;
    bar.rectTransform = fill.getComponent<eng::ui::RectTransform>();
    bar.image = &image;
}

// A full-screen dim that takes every touch under a window.
void dim(eng::SceneObject& parent) {
    // Far larger than the 1920 by 1080 windows, so the edges stay covered on screens of other
    // proportions. Its raycastTarget is left alone, unlike that of the decorations, because this
    // image is meant to catch touches.
    uiNode(parent, "Dim", {0, 0}, {4000, 3000})
        .addComponent<eng::ui::Image>(nullptr, eng::Color{0.02f, 0.03f, 0.06f, 0.55f});
}

template <class F>
eng::ui::Button& wired(eng::ui::Button& b, F&& f) {
    // The click is played before the action, so it does not depend on what the action does to the
    // scene. The button is returned so that the call can wrap its creation.
    b.addListener([f = std::forward<F>(f)] {
        playClick();
        f();
    });
    return b;
}

// Fades the banner in over 0.35 s, holds it until 2.0 and fades it out by 2.6, the clip's length.
// Meanwhile the card grows from 0.82 past full size to 1.04, settles at 1 by 0.55 and swells to
// 1.1 as it leaves. The clip is only added here, not started.
eng::Ref<eng::Animation> bannerClip(eng::SceneObject& banner) {
    auto clip = std::make_shared<eng::AnimationClip>("banner", eng::WrapMode::Once, 2.6f);
    eng::Curve<float> alpha;
    alpha.add(0, 0);
    alpha.add(0.35f, 1);
    alpha.add(2.0f, 1);
    alpha.add(2.6f, 0);
    // The empty path means the banner itself, whose CanvasGroup fades everything below it; the
    // scale channel goes to the child named "Card", so that name must match the one given in
    // buildGameHud.
    clip->floatChannel("", std::move(alpha), [](eng::SceneObject& o, float a) {
        if (auto* g = o.getComponent<eng::ui::CanvasGroup>()) g->alpha = a;
    });
    eng::Curve<glm::vec3> scale;
    scale.add(0, glm::vec3(0.82f));
    scale.add(0.35f, glm::vec3(1.04f));
    scale.add(0.55f, glm::vec3(1));
    scale.add(2.0f, glm::vec3(1));
    scale.add(2.6f, glm::vec3(1.1f));
    clip->scale("Card", std::move(scale));
    auto& anim = banner.addComponent<eng::Animation>();
    anim.addClip(clip);
    return &anim;
}

}  // namespace

// Silent when there is no current world or the world has no audio system, so button handlers can
// call it without checking.
void playClick() {
    if (eng::World* w = eng::World::current())
        if (auto* audio = w->system<eng::Audio>()) audio->playOneShot(gameSounds().click, 0.7f);
}

GameHud buildGameHud(eng::World& world, Controller& controller, UI& ui) {
    GameHud hud;
    eng::SceneObject& root = world.create("Canvas");
    root.addComponent<eng::ui::Canvas>().matchWidthOrHeight = 0;
    hud.canvas = &root;
    // The buttons hold a Ref, not a plain pointer: once the controller is gone, a press still
    // clicks but calls nothing. call() turns a Controller method into such a handler.
    eng::Ref<Controller> ctl(&controller);
    auto call = [ctl](void (Controller::*op)()) {
        return [ctl, op] {
            if (Controller* c = ctl.get()) (c->*op)();
        };
    };

    // Bars, top-left.
    eng::SceneObject& bars = roundedPanel(root, "Bars", {-634, 428}, {620, 190},
                                          eng::Color{0.1f, 0.12f, 0.17f, 0.72f}, 30);
    // The panel is for looking at only, so touches on it must reach what lies beneath.
    bars.getComponent<eng::ui::Image>()->raycastTarget = false;
    barRow(bars, "DNA", 52, dnaColor, ui.dnaBar);
    barRow(bars, "Health", 0, healthColor, ui.healthBar);
    barRow(bars, "Stamina", -52, staminaColor, ui.staminaBar);
    // What holds or hurts the creature now, with its time left, in a column under the bars.
    StatusHud::Build(world, bars);

    // Pause icon, top-right: two rounded bars on a disc.
    eng::SceneObject& pause = uiNode(root, "PauseIcon", {850, 428}, {120, 120});
    // The disc stays a touch target and is what gets pressed; the two bars on it are not, so they
    // do not get in its way.
    pause.addComponent<eng::ui::Image>(discSprite(), eng::Color{0.1f, 0.12f, 0.17f, 0.78f});
    wired(pause.addComponent<eng::ui::Button>(), call(&Controller::Pause));
    for (float x : {-17.0f, 17.0f})
        uiNode(pause, "Bar", {x, 0}, {20, 56})
            .addComponent<eng::ui::Image>(roundedRectSprite({20, 56}, 10), palette::text)
            .raycastTarget = false;
    hud.pauseIcon = &pause;

    // Stage banner.
    eng::SceneObject& banner = uiNode(root, "Banner", {0, 250}, {1200, 200});
    // The banner stays active but starts fully transparent, and it never blocks touches, whether
    // it is visible or not.
    banner.addComponent<eng::ui::CanvasGroup>(0.0f).blocksRaycasts = false;
    eng::SceneObject& card = uiNode(banner, "Card", {0, 0}, {1200, 200});
    // A dark band under the words: white on snow or on a light log reads as well as on grass.
    uiNode(card, "Band", {0, -22}, {820, 270})
        .addComponent<eng::ui::Image>(roundedRectSprite({820, 270}, 60),
                                      eng::Color{0.06f, 0.08f, 0.12f, 0.7f})
        .raycastTarget = false;
    // Created before the front text so that it lies under it. Only the front text is kept in the
    // GameHud, so whoever changes the banner's words must find this label by its name to keep the
    // two alike.
    label(card, "Shadow", {5, -7}, {1200, 200}, "", 130, eng::Color{0, 0, 0, 0.55f});
    hud.bannerText = &label(card, "Text", {0, 0}, {1200, 200}, "", 130);
    label(card, "Hint", {0, -110}, {1200, 60}, "Eat to fill your DNA bar", 38, palette::softText);
    hud.banner = &banner;
    hud.bannerAnimation = bannerClip(banner);

    // Pause menu.
    eng::SceneObject& menu = uiNode(root, "PauseMenu", {0, 0}, {1920, 1080});
    dim(menu);
    eng::SceneObject& menuPanel = roundedPanel(menu, "Panel", {0, 0}, {760, 760});
    label(menuPanel, "Title", {0, 282}, {700, 110}, "Paused", 84);
    // Wired to the same Controller::Pause as the icon, so that method has to serve for both
    // pausing and resuming.
    wired(textButton(menuPanel, "Resume", {0, 150}, {520, 116}, "Resume"),
          call(&Controller::Pause));
    wired(textButton(menuPanel, "Restart", {0, 20}, {520, 116}, "Restart stage", quietButton),
          call(&Controller::Restart));
    // The desktop settings open over the pause menu, in its place; closing comes back to it.
    eng::Ref<eng::SceneObject> pausePanel(&menuPanel);
    // An empty shared slot, because the Settings button and the window's own closing handler both
    // need the window before it exists. It is filled right after buildSettingsWindow returns;
    // until then the handlers find null and skip it.
    auto settings = std::make_shared<eng::Ref<eng::SceneObject>>();
    wired(textButton(menuPanel, "Settings", {0, -110}, {520, 116}, "Settings", quietButton),
          [pausePanel, settings] {
              if (eng::SceneObject* s = settings->get()) s->setActive(true);
              if (eng::SceneObject* p = pausePanel.get()) p->setActive(false);
          });
    wired(textButton(menuPanel, "Menu", {0, -240}, {520, 116}, "Main menu", quietButton),
          call(&Controller::Quit));
    // The window is a child of the menu and not of the panel, so hiding the panel leaves it
    // visible, while hiding the menu hides both.
    eng::SceneObject& settingsWindow = buildSettingsWindow(
        menu,
        [pausePanel, settings] {
            if (eng::SceneObject* s = settings->get()) s->setActive(false);
            if (eng::SceneObject* p = pausePanel.get()) p->setActive(true);
        },
        false);
    *settings = &settingsWindow;
    auto& home = menu.addComponent<SettingsHome>();
    home.settings = &settingsWindow;
    home.home = pausePanel;
    // Hidden only once its content is complete; the settings window goes with it as a child.
    menu.setActive(false);
    hud.pauseMenu = &menu;
    hud.pauseSettings = &settingsWindow;

    // End-of-stage window: the message is the first text of its descendants.
    eng::SceneObject& over = uiNode(root, "GameOver", {0, 0}, {1920, 1080});
    over.addComponent<eng::ui::CanvasGroup>(1.0f);
    dim(over);
    eng::SceneObject& overPanel = roundedPanel(over, "Panel", {0, -10}, {1100, 660});
    // Must remain the first label created under GameOver: a text added before it would be taken
    // for the message.
    label(overPanel, "Message", {0, 240}, {1040, 110}, "", 84);
    hud.windowDetail = &label(overPanel, "Detail", {0, 158}, {1040, 56}, "", 36, palette::softText);
    // What might help next time, after a defeat: a band the accent's colour, with a bulb.
    eng::SceneObject& hint = uiNode(overPanel, "Hint", {0, 72}, {1040, 100});
    hint.addComponent<eng::ui::Image>(roundedRectSprite({1040, 100}, 26),
                                      eng::Color{0.25f, 0.62f, 0.98f, 0.2f})
        .raycastTarget = false;
    eng::SceneObject& bulb = uiNode(hint, "Bulb", {-472, 0}, {60, 60});
    bulb.addComponent<eng::ui::Image>(discSprite(), staminaColor).raycastTarget = false;
    label(bulb, "Mark", {0, 2}, {60, 60}, "!", 40, eng::Color{0.1f, 0.12f, 0.17f, 1});
    // Spans -420 to 500 inside the band, which leaves 22 units between it and the bulb's right
    // edge at -442.
    hud.windowHint = &label(hint, "Text", {40, 0}, {920, 96}, "", 31);
    hud.windowHint->alignment = eng::ui::TextAnchor::MiddleLeft;
    // Off by default, so a window without a hint shows no empty band; whoever sets windowHint must
    // also activate hintBand.
    hint.setActive(false);
    hud.hintBand = &hint;
    // A won stage's point, where a lost stage offers its revival.
    eng::SceneObject& badge = uiNode(overPanel, "Point", {0, -30}, {150, 150});
    badge.addComponent<eng::ui::Image>(discSprite(), dnaColor).raycastTarget = false;
    hud.pointText = &label(badge, "Plus", {0, 4}, {150, 150}, "+5", 64);
    // The badge and the Revive button overlap in the middle of the window, so only one of them
    // should be visible at a time. The badge starts hidden and Revive starts shown.
    badge.setActive(false);
    hud.pointBadge = &badge;
    wired(textButton(overPanel, "Editor", {-340, -232}, {300, 120}, "Editor", quietButton),
          call(&Controller::LoadEditorScene));
    // One button serves both outcomes and calls Restart either way; its caption is kept separately
    // so that "Next" can be replaced.
    auto& restart = wired(textButton(overPanel, "Restart", {0, -232}, {300, 120}, "Next"),
                          call(&Controller::Restart));
    hud.restartButton = &restart;
    hud.restartCaption = restart.object().getComponentInChildren<eng::ui::Text>();
    wired(textButton(overPanel, "Menu", {340, -232}, {300, 120}, "Menu", quietButton),
          call(&Controller::Quit));
    // A child of the window itself and not of its panel, so its position is measured from the
    // window's centre and a search by name has to start at GameOver.
    wired(textButton(over, "Revive", {0, -72}, {640, 124}, "Revive (watch a video)",
                     eng::Color{0.3f, 0.78f, 0.48f, 1}),
          call(&Controller::RewardVideo));
    over.setActive(false);
    hud.gameOver = &over;

    // Waiting for a video.
    eng::SceneObject& loading = uiNode(root, "Loading", {0, 0}, {1920, 1080});
    dim(loading);
    eng::SceneObject& loadingPanel = roundedPanel(loading, "Panel", {0, 0}, {760, 220});
    label(loadingPanel, "Text", {0, 0}, {700, 120}, "Loading video...", 56);
    loading.setActive(false);
    // Despite its name this is the whole notice, dim included, so activating it also blocks
    // touches on what lies below.
    hud.loadingText = &loading;
    return hud;
}

}  // namespace content
