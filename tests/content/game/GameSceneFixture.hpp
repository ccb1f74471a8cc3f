#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/game/GameScene.hpp"
#include "content/game/MenuAndEditorScenes.hpp"
#include "content/game/StarterCreature.hpp"
#include "content/menu/MenuScene.hpp"
#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "core/Info.hpp"
#include "core/Library.hpp"
#include "core/SceneReset.hpp"
#include "core/Templates.hpp"
#include "diagnostics/autoplay/Autoplay.hpp"
#include "diagnostics/report/Report.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/input/Input.hpp"
#include "play/creature/Player.hpp"
#include "play/stage/Connection.hpp"
#include "play/stage/Controller.hpp"
#include "record/Progress.hpp"
#include "tests/support/GameWorld.hpp"

namespace gametest {

// A 16 × 16 meadow of ground 0 with the start in the middle, bushes (type 1) in a ring around
// it and four fruit trees (type 2) further out: food a few steps from the start, so a stage is
// won in a fraction of a real stage's time.
inline std::string meadowMap() {
    std::string text = "8\t8\n16\t16\n";
    for (int i = 0; i < 16 * 16; ++i)
        text += "0\n";
    const int bushes[][2] = {{5, 8}, {11, 8}, {8, 5}, {8, 11}, {6, 6}, {10, 10}, {6, 10}, {10, 6}};
    text += "1\t8\n";
    for (const auto& b : bushes)
        text += std::to_string(b[0]) + "\t" + std::to_string(b[1]) + "\n";
    text += "2\t4\n3\t3\n12\t3\n3\t12\n12\t12\n";
    return text;
}

struct GameStart {
    int stage = 0;
    std::optional<std::string> mapText{};
    uint32_t seed = 1;
    bool autoplay = true;
    bool online = true;
    bool playOn = false;     // the autoplay presses Next / Restart and plays on
    bool omniscient = true;  // the autoplay knows the whole stage (a sure pilot for the tests)
    bool revive = false;     // the autoplay takes the revival after a defeat
    // Changes the record in memory once the starter creature is loaded, before the stage.
    std::function<void()> record{};
    int width = 640, height = 360;  // the screen, in pixels
};

// The Game scene as the executable starts it: the game's services on a data folder of the
// test's own, the starter creature in slot 0, the placeholder scenes, the Game scene of the
// chosen stage and, when asked, the autoplay, in a headless world with every system.
class GameSceneTest : public ::testing::Test {
protected:
    void Start(GameStart start) {
        hatchling::test::GameWorldSetUp setUp;
        setUp.width = start.width;
        setUp.height = start.height;
        setUp.seed = start.seed;
        setUp.offline = !start.online;
        game = std::make_unique<hatchling::test::GameWorld>(setUp);
        services = &game->services();
        Connection::get().reachable = [online = start.online] { return online; };

        content::GameSceneOptions options;
        options.video = &services->rewardedVideo();
        if (start.mapText) {
            options.mapText = start.mapText;
            options.mapName = "meadow";
        }
        Progress::get().id = 0;
        content::ensureStarterCreature();
        if (start.record) start.record();
        Progress::get().mission = start.stage;
        content::registerMenuAndEditorScenes(world());
        content::registerMenuScene(world(), {});
        content::registerGameScene(world(), std::move(options));
        if (start.autoplay) {
            diagnostics::AutoplayOptions pilot;
            pilot.quit = [this] { ++quits; };
            pilot.playOn = start.playOn;
            pilot.omniscient = start.omniscient;
            pilot.revive = start.revive;
            autoplay = &diagnostics::addAutoplay(world(), std::move(pilot));
        }
        world().loadSceneNow(content::gameSceneIndex);
    }

    eng::World& world() { return game->world(); }
    eng::Input& input() { return game->input(); }
    Controller& controller() { return *Library::get().controller; }
    Player& player() { return *Library::get().player; }
    void frames(int n) { game->frames(n); }
    // Runs frames until the stage ends or limit frames have passed; the frames run.
    int PlayUntilTheEnd(int limit) {
        int n = 0;
        while (n < limit && controller().outcome() == Controller::Outcome::Playing) {
            frames(1);
            ++n;
        }
        return n;
    }
    void Key(eng::Key key, bool down) { game->steps().key(key, down); }
    // A press and its release, each seen in a frame of its own.
    void PressKey(eng::Key key) { game->steps().press(key); }
    std::string ReportText() { return diagnostics::Report().build(world()).dump(); }

    std::unique_ptr<hatchling::test::GameWorld> game;
    content::GameServices* services = nullptr;
    diagnostics::AutoplaySystem* autoplay = nullptr;
    int quits = 0;
};

}  // namespace gametest
