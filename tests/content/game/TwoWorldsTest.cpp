// Two stages run side by side in one process, frame about frame, and each plays exactly as it
// does alone: no game state is shared between worlds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/StateStore.hpp"
#include "tests/content/game/GameSceneFixture.hpp"
#include "tests/support/Scratch.hpp"

namespace {

using std::filesystem::path;

// A Game scene with the autoplay in a world and a session of its own.
struct Stage {
    std::shared_ptr<eng::StateStore> session = std::make_shared<eng::StateStore>();
    std::unique_ptr<content::GameServices> services;
    std::unique_ptr<eng::HeadlessRunner> runner;

    Stage(int stage, uint32_t seed, const path& data) {
        eng::StateStore::Scope own(session);
        eng::AppConfig config = content::gameConfig();
        config.headless = true;
        config.width = 640;
        config.height = 360;
        config.dataDir = data.string();
        config.seed = seed;
        services = std::make_unique<content::GameServices>(config, true);
        runner = std::make_unique<eng::HeadlessRunner>(eng::HeadlessRunner::everySystem, config);
        services->attach(runner->world());
        eng::World::Scope running(runner->world());
        Progress::get().id = 0;
        content::ensureStarterCreature();
        Progress::get().mission = stage;
        content::registerMenuAndEditorScenes(runner->world());
        content::registerMenuScene(runner->world(), {});
        content::registerGameScene(runner->world(), {});
        content::addAutoplay(runner->world(), {});
        runner->world().loadSceneNow(content::gameSceneIndex);
    }
    ~Stage() {
        eng::StateStore::Scope own(session);
        runner.reset();
        services.reset();
    }

    // What the stage, the player and the enemies are now.
    std::string Read() {
        eng::World::Scope running(runner->world());
        content::JsonObject o;
        content::reportStage(runner->world(), o);
        content::reportPlayer(runner->world(), o);
        content::reportEnemies(runner->world(), o);
        return o.dump();
    }
};

constexpr int frames = 900;

std::string alone(int stage, uint32_t seed, const path& data) {
    Stage s(stage, seed, data);
    s.runner->frames(frames);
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
        a.runner->frames(1);
        b.runner->frames(1);
    }
    EXPECT_EQ(a.Read(), first);
    EXPECT_EQ(b.Read(), second);
    // Each world keeps its own record.
    {
        eng::World::Scope running(a.runner->world());
        EXPECT_EQ(Progress::get().mission, 0);
    }
    {
        eng::World::Scope running(b.runner->world());
        EXPECT_EQ(Progress::get().mission, 8);
    }
}

}  // namespace
