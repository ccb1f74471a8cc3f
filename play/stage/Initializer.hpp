#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animation.hpp"
#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"
#include "map/MapText.hpp"

class Controller;
class MapCreator;
class Player;
class UI;

// The stage setup of the Game scene. When its object wakes it registers the scene's
// singletons, dresses the player, builds the stage's world from its map text (and hands the
// land's mushrooms to the grower and starts the stage's song), sets the enemies'
// strength and templates for the stage, fixes the HUD for the screen's shape and shows the
// stage banner, all for the stage it is given (stage), which the Game scene reads from the record
// once and keeps within the stages the game has.
class Initializer : public eng::ComponentOf<Initializer> {
public:
    eng::Ref<Controller> controller;
    eng::Ref<MapCreator> mapCreator;
    eng::Ref<Player> player;  // its creatureController is the scene's enemy population
    eng::Ref<UI> ui;
    std::vector<eng::Ref<eng::SceneObject>> meatEnemies;   // templates, weakest first
    std::vector<eng::Ref<eng::SceneObject>> plantEnemies;  // templates, weakest first
    std::vector<std::string> textMaps;                     // one map text per stage
    eng::Ref<eng::Animation> stageInfoAnimation;
    eng::Ref<eng::ui::Text> stageInfoText;
    eng::Ref<eng::Node> canvas;
    std::optional<MapTextError> mapError;  // set when the stage's map text failed to build
    int stage = 0;                         // counted from 0; handed on to the controller

    static constexpr int meatEnemiesPerStage = 4;
    static constexpr int plantEnemiesPerStage = 2;

    void awake() override;

    // Moves the HUD canvas's children up or down for screens other than 16:9, so that what is
    // placed toward the top and bottom edges stays in view.
    static void SetCanvasResolution();
    // The land slot a stage plays in: stages share a land in runs of 8, and the ten runs of
    // the 80 stages visit the five lands twice. A stage outside them takes the nearest run.
    static int LandOfStage(int stage);
    // The stage the record names, counted from 0: the one place a scene reads it. A damaged
    // record may name a stage the game does not have: it is kept within the stages (the record
    // too), with a log line.
    static int StageOfRecord();
    // The banner's text for a stage counted from 0.
    static std::string StageName(int stage);

    void visitRefs(eng::RefVisitor& v) override;

private:
    void BuildWorld(int stage);
    void ChooseEnemies(int stage);
    void ShowBanner(int stage);
};
