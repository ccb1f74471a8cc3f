/*
 * Watches the end-of-stage window each frame and reacts when it goes from hidden to shown. That
 * moment fills in the window's texts for a win, a defeat or the last stage, restarts the fade and
 * plays a sound once per outcome; the updates after it raise the window's opacity. The outcome is
 * read from the window's own message and the controller, so both must be set before the window is
 * shown.
 */
#include "content/game/StageCues.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "content/game/DefeatStory.hpp"
#include "content/game/GameSounds.hpp"
#include "core/Library.hpp"
#include "editor/EditorController.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "play/creature/Player.hpp"
#include "play/stage/Controller.hpp"
#include "record/Progress.hpp"

namespace content {

namespace {

constexpr float fadeSeconds = 0.3f;

}  // namespace

StageCues& StageCues::Build(eng::World& world, Controller& controller, const GameHud& hud) {
    auto& cues = world.create("StageCues").addComponent<StageCues>();
    cues.controller_ = &controller;
    cues.hud_ = hud;
    return cues;
}

void StageCues::Opened() {
    const Controller* c = controller_.get();
    eng::ui::Text* message =
        hud_.gameOver ? hud_.gameOver->getComponentInChildren<eng::ui::Text>() : nullptr;
    const std::string text = message ? message->text : std::string();
    // The outcome is recognised by this exact message: if the window's first text is reworded
    // without changing it here, a defeat is treated as a win.
    const bool lost = text == "Game Over";
    const bool last = c && c->gameComplited;
    if (eng::ui::Text* caption = hud_.restartCaption.get())
        caption->text = last ? "Main menu" : lost ? "Try again" : "Next stage";
    // A defeat says what ended the creature and one thing that would have helped.
    DefeatStory story;
    if (lost && c) {
        const Player* player = Library::get().player.get();
        story = explainDefeat(c->defeat, player ? CreatureFacts::Of(*player) : CreatureFacts{});
    }
    // Points read as the editor counts them, five to each one won.
    const int earned = EditorController::displayFactor;
    // Stages count from 0, hence the + 2: after stage 0 the line names stage 2, the next one as
    // players count it.
    if (eng::ui::Text* detail = hud_.windowDetail.get())
        detail->text = last   ? "Every stage is behind you: your creature is complete."
                       : lost ? story.cause
                              : fmt::format("You earned {} points. Next: stage {}.", earned,
                                            (c ? c->stage : 0) + 2);
    if (eng::ui::Text* hint = hud_.windowHint.get()) hint->text = story.hint;
    if (eng::SceneObject* band = hud_.hintBand.get()) band->setActive(lost);
    if (eng::ui::Text* plus = hud_.pointText.get()) plus->text = fmt::format("+{}", earned);
    if (eng::SceneObject* badge = hud_.pointBadge.get()) badge->setActive(!lost && !last);
    fade_ = 0;
    // The window comes back after a video that failed or was closed early: no second cue.
    const bool revived = c && c->reviveUsed;
    // fade_ is already back at 0, so a returning window still eases in, silently. A second defeat
    // after a revival differs in reviveUsed and sounds again; cued_ keeps the first opening from
    // being taken for a repeat.
    if (cued_ && text == cuedText_ && revived == cuedRevived_) return;
    cued_ = true;
    cuedText_ = text;
    cuedRevived_ = revived;
    if (auto* audio = world().system<eng::Audio>())
        audio->playOneShot(lost ? gameSounds().defeat : gameSounds().win, 0.8f);
}

void StageCues::update() {
    eng::SceneObject* window = hud_.gameOver.get();
    const bool shown = window && window->activeInHierarchy();
    if (shown && !windowShown_) Opened();
    windowShown_ = shown;
    if (fade_ < 1) {
        // Unscaled time keeps the fade moving while the game is stopped. The smoothstep below
        // eases both ends: a quarter of the way, 0.25 * 0.25 * 2.5 gives an alpha of about 0.16.
        fade_ = std::min(1.0f, fade_ + world().time().unscaledDeltaTime / fadeSeconds);
        const float eased = fade_ * fade_ * (3 - 2 * fade_);
        if (window)
            if (auto* g = window->getComponent<eng::ui::CanvasGroup>()) g->alpha = eased;
    }
}

void StageCues::visitRefs(eng::RefVisitor& v) {
    v(controller_);
    v(hud_.canvas);
    v(hud_.pauseIcon);
    v(hud_.pauseMenu);
    v(hud_.gameOver);
    v(hud_.loadingText);
    v(hud_.banner);
    v(hud_.bannerText);
    v(hud_.bannerAnimation);
    v(hud_.restartButton);
    v(hud_.restartCaption);
    v(hud_.windowDetail);
    v(hud_.hintBand);
    v(hud_.windowHint);
    v(hud_.pointBadge);
    v(hud_.pointText);
}

}  // namespace content
