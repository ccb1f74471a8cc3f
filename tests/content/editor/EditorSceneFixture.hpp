#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "content/editor/CreatureEditorScene.hpp"
#include "content/game/StarterCreature.hpp"
#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "core/General.hpp"
#include "core/Info.hpp"
#include "core/Scene.hpp"
#include "core/SceneReset.hpp"
#include "core/Templates.hpp"
#include "editor/EditorController.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "play/creature/Creature.hpp"
#include "record/Progress.hpp"

namespace editortest {

namespace fs = std::filesystem;

// The CreatureEditor scene as the executable opens it: the game's services on a data folder of
// the test's own, the starter creature in slot 0, in a headless world with every system, at
// 1280 × 720 unless another screen is asked for; prepare, when given, runs just before the
// scene loads (the services have read their settings by then).
class EditorSceneTest : public ::testing::Test {
protected:
    EditorSceneTest() { Templates::get().published = false; }
    ~EditorSceneTest() override {
        runner.reset();
        services.reset();
        SceneReset::ResetSceneState();
        Info::get().body.allParts.clear();
        Info::get().body.mouth.clear();
        Info::get().meat = {};
        Templates::get().poisonEffect = {};
        Templates::get().published = false;
    }

    void Start(int width = 1280, int height = 720, const std::function<void()>& prepare = {}) {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process's own folder: test runs of other checkouts on the machine use the same names.
        const fs::path dir =
            fs::temp_directory_path() /
            (std::string("hatchling-editor-scene-test") + "-" + std::to_string(::getpid())) /
            (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::AppConfig config = content::gameConfig();
        config.headless = true;
        config.width = width;
        config.height = height;
        config.dataDir = (dir / "data").string();
        services = std::make_unique<content::GameServices>(config, true);
        config.dataDir = services->folders().data;
        runner = std::make_unique<eng::HeadlessRunner>(eng::HeadlessRunner::everySystem, config);
        services->attach(world());
        input().setScreenSize(width, height);
        Progress::get().id = 0;
        content::ensureStarterCreature();
        if (prepare) prepare();
        content::registerCreatureEditorScene(world());
        world().loadSceneNow(static_cast<int>(SceneName::CreatureEditor));
        frames(3);
    }

    eng::World& world() { return runner->world(); }
    eng::Input& input() { return *world().system<eng::Input>(); }
    EditorController& editor() { return *world().findObjectOfType<EditorController>(); }
    void frames(int n) { runner->frames(n); }

    void Key(eng::Key key, bool down) {
        eng::InputEvent e;
        e.type = down ? eng::InputEvent::Type::KeyDown : eng::InputEvent::Type::KeyUp;
        e.key = key;
        input().queue(e);
    }
    void Tap(eng::Key key) {
        Key(key, true);
        frames(1);
        Key(key, false);
        frames(1);
    }
    void Mouse(eng::InputEvent::Type type, glm::vec2 at) {
        eng::InputEvent e;
        e.type = type;
        e.id = 0;
        e.position = at;
        input().queue(e);
    }
    // A press and release at a screen point (pixels, origin bottom-left).
    void Click(glm::vec2 at) {
        Mouse(eng::InputEvent::Type::MouseMove, at);
        frames(1);
        Mouse(eng::InputEvent::Type::MouseDown, at);
        frames(1);
        Mouse(eng::InputEvent::Type::MouseUp, at);
        frames(2);
    }

    std::unique_ptr<content::GameServices> services;
    std::unique_ptr<eng::HeadlessRunner> runner;
};

}  // namespace editortest
