#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/editor/CreatureEditorScene.hpp"
#include "content/game/StarterCreature.hpp"
#include "content/startup/GameServices.hpp"
#include "core/Scene.hpp"
#include "core/SceneReset.hpp"
#include "core/Templates.hpp"
#include "editor/EditorController.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "record/Progress.hpp"
#include "tests/support/GameWorld.hpp"

namespace editortest {

// The CreatureEditor scene as the executable opens it: the game's services on a data folder of
// the test's own, the starter creature in slot 0, in a headless world with every system, at
// 1280 × 720 unless another screen is asked for; prepare, when given, runs just before the
// scene loads (the services have read their settings by then).
class EditorSceneTest : public ::testing::Test {
protected:
    void Start(int width = 1280, int height = 720, const std::function<void()>& prepare = {}) {
        hatchling::test::GameWorldSetUp setUp;
        setUp.width = width;
        setUp.height = height;
        game = std::make_unique<hatchling::test::GameWorld>(setUp);
        services = &game->services();
        Progress::get().id = 0;
        content::ensureStarterCreature();
        if (prepare) prepare();
        content::registerCreatureEditorScene(world());
        world().loadSceneNow(static_cast<int>(SceneName::CreatureEditor));
        frames(3);
    }

    eng::World& world() { return game->world(); }
    eng::Input& input() { return game->input(); }
    EditorController& editor() { return *world().findObjectOfType<EditorController>(); }
    void frames(int n) { game->frames(n); }

    void Key(eng::Key key, bool down) { game->steps().key(key, down); }
    void Tap(eng::Key key) { game->steps().press(key); }
    void Mouse(eng::InputEvent::Type type, glm::vec2 at) { game->steps().pointer(type, at); }
    // A press and release at a screen point (pixels, origin bottom-left).
    void Click(glm::vec2 at) { game->steps().click(at); }

    std::unique_ptr<hatchling::test::GameWorld> game;
    content::GameServices* services = nullptr;
};

}  // namespace editortest
