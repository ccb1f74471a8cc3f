#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/support/StageZeroWorld.hpp"
#include "content/creature/CreatureTemplates.hpp"
#include "content/lands/Lands.hpp"
#include "content/physics/LayerTable.hpp"
#include "core/General.hpp"
#include "core/Library.hpp"
#include "core/Scene.hpp"
#include "core/Templates.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "map/Map.hpp"
#include "map/MapCreator.hpp"
#include "map/StageLands.hpp"
#include "play/creature/Player.hpp"
#include "play/food/Fruit.hpp"
#include "play/food/FruitTree.hpp"
#include "play/food/MushroomController.hpp"

namespace {

constexpr int trees = 60;

// A stage's world without enemies: the built map of stage 0, the player walking a circle near
// its start, exactly 60 fruit trees with their two fruits each and the full 50 mushrooms.
struct FoodStage {
    FoodStage() {
        eng::World& w = runner.world();
        auto& physics = w.addSystem(std::make_unique<eng::Physics2D>(w));
        content::applyLayerTable(static_cast<eng::Physics2D&>(physics));
        const content::CreatureContent templates = bench::gameTemplates(w);

        const bench::StageZeroMap map = bench::buildStageZeroMap(w, trees);
        start = map.start;
        if (!map.failure.empty()) {
            failure = map.failure;
            return;
        }
        player = bench::placePlayer(templates, start);
        w.create("Mushrooms").addComponent<MushroomController>();
        // Long enough for every mushroom to be set and every tree to hold two grown fruits.
        runner.frames(40 * 30);
    }

    eng::HeadlessRunner runner;
    Player* player = nullptr;
    glm::vec3 start{0};
    std::string failure;
};

// One frame of that stage: physics with the player's mouth among the plants, the growers'
// routines and checks, and the player's move. Target: at most 1 ms of CPU time.
void BM_FoodStageFrame(benchmark::State& state) {
    FoodStage s;
    if (!s.failure.empty()) {
        state.SkipWithError(s.failure.c_str());
        return;
    }
    float angle = 0;
    for (auto _ : state) {
        angle += 0.03f;
        s.player->Move({std::cos(angle), std::sin(angle)});
        s.runner.frames(1);
    }
    eng::World& w = s.runner.world();
    state.counters["trees"] = double(w.findObjectsOfType<FruitTree>().size());
    state.counters["fruits"] = double(w.findObjectsOfType<Fruit>().size());
    state.counters["objects"] = double(w.objectCount());
}
BENCHMARK(BM_FoodStageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
