#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Core.hpp"
#include "play/creature/Harm.hpp"

// The stage flow: the DNA bar that decides the stage, the pause key, the end-of-stage window
// (won, lost, last stage), the revival a rewarded video pays for and the ways out of the stage.
//
// The stage ends once: the first win or defeat opens the window and every later one is
// ignored until a revival hands the stage back to the player, so two bites in one step never
// skip a stage and a death after a win never turns it into a defeat.
class Controller : public eng::ComponentOf<Controller> {
public:
    enum class Outcome { Playing, Won, Lost };

    float DNA = 0;
    // The stage played, counted from 0, as the stage set-up was given it. A win moves the record
    // on to the next stage; this stays the one played.
    int stage = 0;
    eng::Ref<eng::SceneObject> enemySound;  // template
    eng::Ref<eng::SceneObject> menu;
    eng::Ref<eng::SceneObject> gameOver;
    eng::Ref<eng::SceneObject> pauseIcon;  // may be absent
    eng::Ref<eng::SceneObject> loadingText;
    bool gameComplited = false;
    bool reviveUsed = false;
    // What ended the stage in a defeat, as the player's creature noted it; cleared by a revival.
    Harm defeat;

    static constexpr float enemySoundLength = 0.384f;

    void SetDNA(float value);
    void Defeat();
    void Win();
    void GameOver(const std::string& communique);
    void HideReviveOption();
    void ResumeGame();
    void RewardVideo();
    void Restart();
    void Quit();
    void LoadEditorScene();
    void Pause();
    void OnSceneQuit();
    void PlayEnemySound(glm::vec3 position);

    Outcome outcome() const { return outcome_; }

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    static void SetShown(const eng::Ref<eng::SceneObject>& object, bool shown);

    Outcome outcome_ = Outcome::Playing;
};
