// Two stages run side by side in one process, frame about frame, and each plays exactly as it
// does alone: no game state is shared between worlds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/StateStore.hpp"
#include "tests/content/game/GameSceneFixture.hpp"
#include "tests/support/GameWorld.hpp"
#include "tests/support/Scratch.hpp"

namespace {

using std::filesystem::path;

// A Game scene with the autoplay in a world and a session of its own.
struct Stage {
    std::shared_ptr<eng::StateStore> session = std::make_shared<eng::StateStore>();
    std::unique_ptr<hatchling::test::GameWorld> game;

    Stage(int stage, uint32_t seed, const path& data) {
        eng::StateStore::Scope own(session);
        game = std::make_unique<hatchling::test::GameWorld>(
            hatchling::test::GameWorldSetUp{640, 360, seed, true, data});
        eng::World& world = game->world();
        eng::World::Scope running(world);
        Progress::get().id = 0;
        content::ensureStarterCreature();
        Progress::get().mission = stage;
        content::registerMenuAndEditorScenes(world);
        content::registerMenuScene(world, {});
        content::registerGameScene(world, {});
        diagnostics::addAutoplay(world, {});
        world.loadSceneNow(content::gameSceneIndex);
    }
    ~Stage() {
        eng::StateStore::Scope own(session);
        game.reset();
    }

    // What the stage, the player and the enemies are now.
    std::string Read() {
        eng::World::Scope running(game->world());
        diagnostics::JsonObject o;
        diagnostics::reportStage(game->world(), o);
        diagnostics::reportPlayer(game->world(), o);
        diagnostics::reportEnemies(game->world(), o);
        return o.dump();
    }
};

constexpr int frames = 900;

std::string alone(int stage, uint32_t seed, const path& data) {
    Stage s(stage, seed, data);
    s.game->frames(frames);
    return s.Read();
}

TEST(TwoWorlds, TwoStagesSideBySidePlayAsEachDoesAlone) {
    const path dir = hatchling::test::scratch();
    const std::string first = alone(0, 1, dir / "first");
    const std::string second = alone(8, 2, dir / "second");
    ASSERT_NE(first, second);
    std::filesystem::remove_all(dir / "first");
    std::filesystem::remove_all(dir / "second");

    Stage a(0, 1, dir / "first");
    Stage b(8, 2, dir / "second");
    for (int i = 0; i < frames; ++i) {
        a.game->frames(1);
        b.game->frames(1);
    }
    EXPECT_EQ(a.Read(), first);
    EXPECT_EQ(b.Read(), second);
    // Each world keeps its own record.
    {
        eng::World::Scope running(a.game->world());
        EXPECT_EQ(Progress::get().mission, 0);
    }
    {
        eng::World::Scope running(b.game->world());
        EXPECT_EQ(Progress::get().mission, 8);
    }
}

}  // namespace
