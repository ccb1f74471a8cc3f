/*
 * Runs a stage from play to its end and out again. SetDNA and Defeat lead to the one outcome,
 * GameOver then opens the window and stops time, and ResumeGame undoes that after a loss.
 * RewardVideo swaps the window for the loading text and passes the request to the plug. The pause
 * and game-over flags in Info and the time scale are shared state, so each way out clears them
 * through OnSceneQuit before it loads a scene.
 */
#include "play/stage/Controller.hpp"

#include <spdlog/spdlog.h>

#include "core/Engine.hpp"
#include "core/Info.hpp"
#include "core/Library.hpp"
#include "core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Text.hpp"
#include "play/creature/Player.hpp"
#include "play/stage/Connection.hpp"
#include "play/stage/Plug.hpp"
#include "play/stage/UI.hpp"
#include "record/Progress.hpp"

void Controller::visitRefs(eng::RefVisitor& v) {
    v(enemySound);
    v(menu);
    v(gameOver);
    v(pauseIcon);
    v(loadingText);
}

void Controller::SetShown(const eng::Ref<eng::SceneObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

void Controller::update() {
    const eng::Input* input = world().system<eng::Input>();
    // Escape is ignored once the end window is up, since toggling the pause there could set time
    // running again behind it.
    if (input && input->getKeyDown(eng::Key::Escape) && !Info::get().gameOver) Pause();
}

void Controller::Pause() {
    // p is the state before the toggle: when it is false, the icon goes, time stops and the menu
    // opens.
    const bool p = Info::get().pause;
    SetShown(pauseIcon, p);
    world().time().timeScale = p ? 1.0f : 0.0f;
    Info::get().pause = !p;
    SetShown(menu, Info::get().pause);
}

void Controller::SetDNA(float value) {
    DNA += value;
    if (DNA >= 1) Win();
}

void Controller::Win() {
    if (outcome_ != Outcome::Playing) return;
    outcome_ = Outcome::Won;
    HideReviveOption();
    // stage counts from 0, so with 80 levels stage 79 is the last; there the record stays put and
    // Restart leads to the menu.
    if (stage + 1 >= Engine::amountOfLevels) {
        gameComplited = true;
        GameOver("Last Level Reached");
    } else {
        Progress::get().NextMission(1);
        GameOver("Stage Completed");
    }
}

void Controller::Defeat() {
    if (outcome_ != Outcome::Playing) return;
    outcome_ = Outcome::Lost;
    if (const Player* player = Library::get().player.get()) defeat = player->lastHarm;
    GameOver("Game Over");
    // A second defeat gets no revival, because ResumeGame has set reviveUsed.
    if (reviveUsed || !Connection::Available()) HideReviveOption();
}

void Controller::GameOver(const std::string& communique) {
    SetShown(gameOver, true);
    if (gameOver)
        if (auto* text = gameOver->getComponentInChildren<eng::ui::Text>(true))
            text->text = communique;
    SetShown(pauseIcon, false);
    Info::get().gameOver = true;
    world().time().timeScale = 0;
}

void Controller::HideReviveOption() {
    if (!gameOver) return;
    if (eng::Node* revive = gameOver->node().findBelow("Revive")) revive->object().setActive(false);
}

void Controller::RewardVideo() {
    Plug* plug = Library::get().plug.get();
    if (!plug) {
        // Nothing could ever bring the window back: leave it as it is.
        spdlog::warn("revival asked with no advertising wrapper in the game");
        return;
    }
    if (plug->IsRequestRunning()) return;
    SetShown(gameOver, false);
    // The text must be showing before the plug is asked: a refused request calls
    // EnableGameOverWindow at once, which does nothing while the text is hidden.
    SetShown(loadingText, true);
    plug->RewardVideo();
}

void Controller::ResumeGame() {
    // Only a lost stage can be handed back; a late reward after a win changes nothing.
    if (outcome_ != Outcome::Lost) return;
    outcome_ = Outcome::Playing;
    defeat = {};
    // The window may be open again by now, as the plug brings it back one second after it shows
    // the video.
    SetShown(gameOver, false);
    SetShown(pauseIcon, true);
    SetShown(loadingText, false);
    if (Player* player = Library::get().player.get()) {
        player->health = player->maxHealth;
        player->SetStamina(Engine::maxStamina);
    }
    if (UI* ui = Library::get().ui.get()) {
        ui->UpdateHealthBar();
        ui->UpdateStaminaBar();
    }
    reviveUsed = true;
    Info::get().gameOver = false;
    world().time().timeScale = 1;
}

void Controller::OnSceneQuit() {
    Info::get().pause = false;
    Info::get().gameOver = false;
    world().time().timeScale = 1;
}

void Controller::LoadEditorScene() {
    OnSceneQuit();
    Scene::Load(SceneName::CreatureEditor);
}

void Controller::Restart() {
    OnSceneQuit();
    Scene::Load(gameComplited ? SceneName::Menu : SceneName::Game);
}

void Controller::Quit() {
    OnSceneQuit();
    Scene::Load(SceneName::Menu);
}

void Controller::PlayEnemySound(glm::vec3 position) {
    if (!enemySound) return;
    eng::SceneObject& sound = world().instantiate(*enemySound);
    sound.node().setPosition(position);
    sound.node().setRotation(glm::quat(1, 0, 0, 0));
    // The copy is removed after 0.384 seconds, so finished sounds don't pile up in the scene.
    world().destroy(sound, enemySoundLength);
}
