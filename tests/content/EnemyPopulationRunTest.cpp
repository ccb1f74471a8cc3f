#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "content/game/GameScene.hpp"
#include "content/game/MenuAndEditorScenes.hpp"
#include "core/General.hpp"
#include "core/Info.hpp"
#include "core/Library.hpp"
#include "core/SceneReset.hpp"
#include "core/Templates.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Random.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/enemy/Enemy.hpp"
#include "record/Progress.hpp"
#include "tests/support/Session.hpp"

namespace {

// Living enemies in the population's lists: a handle that still reads and a creature not dead.
int livingEnemies() {
    int n = 0;
    for (const auto* list : {&CreatureController::Shared::get().meatEaters,
                             &CreatureController::Shared::get().plantEaters})
        for (const auto& e : *list)
            if (e && !e->death) ++n;
    return n;
}

int soakFrames() {
    // A longer soak is asked for by hand; the default keeps the sanitizer run short.
    if (const char* f = std::getenv("HATCHLING_SOAK_FRAMES")) return std::max(1, std::atoi(f));
    return 2400;
}

class EnemyPopulationRun : public ::testing::TestWithParam<int> {
protected:
    EnemyPopulationRun() {
        hatchling::test::resetSession();
        store = eng::KeyValueStore::openInMemory();
        Progress::get().UseStore(store.get());
    }
    ~EnemyPopulationRun() override { hatchling::test::resetSession(); }
    std::unique_ptr<eng::KeyValueStore> store;
};

}  // namespace

// Over a long seeded stage the count always equals the living enemies, never passes 11, and
// enemies keep coming and going.
TEST_P(EnemyPopulationRun, CountEqualsTheLivingEnemies) {
    eng::HeadlessRunner runner(eng::HeadlessRunner::everySystem);
    runner.world().random().seed(7);
    Progress::get().mission = GetParam();
    content::registerMenuAndEditorScenes(runner.world());
    content::registerGameScene(runner.world(), {});
    runner.world().loadSceneNow(content::gameSceneIndex);

    int most = 0;
    const int frames = soakFrames();
    for (int i = 0; i < frames; ++i) {
        runner.frames(1);
        CreatureController* population = Library::get().creatureController.get();
        ASSERT_NE(population, nullptr) << "frame " << i;
        // Between frames every removal has been delivered: the dead are out of the lists.
        ASSERT_EQ(population->amountOfEnemies, livingEnemies()) << "frame " << i;
        ASSERT_EQ(population->amountOfEnemies,
                  static_cast<int>(CreatureController::Shared::get().meatEaters.size() +
                                   CreatureController::Shared::get().plantEaters.size()))
            << "frame " << i;
        ASSERT_LE(population->amountOfEnemies, CreatureController::maxAmountOfEnemies);
        most = std::max(most, population->amountOfEnemies);
    }
    EXPECT_EQ(most, CreatureController::maxAmountOfEnemies);
}

INSTANTIATE_TEST_SUITE_P(Stages, EnemyPopulationRun, ::testing::Values(0, 8, 40));
