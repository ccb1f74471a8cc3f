#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "content/creature/CreatureTemplates.hpp"
#include "content/lands/Lands.hpp"
#include "content/lands/StageLands.hpp"
#include "content/physics/LayerTable.hpp"
#include "core/General.hpp"
#include "core/Library.hpp"
#include "core/Scene.hpp"
#include "core/Templates.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "map/Map.hpp"
#include "map/MapCreator.hpp"
#include "play/creature/Player.hpp"
#include "play/food/Fruit.hpp"
#include "play/food/FruitTree.hpp"
#include "play/food/MushroomController.hpp"

namespace {

constexpr int stage = 0;
constexpr int trees = 60;

// Stage 0's map: any built stage map would do.
std::string StageText() {
    std::ifstream in(HATCHLING_SOURCE_DIR "/assets/maps/0.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A stage's world without enemies: the built map of stage 0, the player walking a circle near
// its start, exactly 60 fruit trees with their two fruits each and the full 50 mushrooms.
struct FoodStage {
    FoodStage() {
        eng::World& w = runner.world();
        auto& physics = w.addSystem(std::make_unique<eng::Physics2D>(w));
        content::applyLayerTable(static_cast<eng::Physics2D&>(physics));
        Templates::get().published = false;
        Scene::get().current = SceneName::Game;
        const content::CreatureContent templates = content::creatureContent(w);
        content::addGeneral(w, templates);

        const eng::MaterialPtr material = content::makeMapMaterial();
        eng::SceneObject& root = w.create("Map");
        auto& creator = w.create("MapCreator").addComponent<MapCreator>();
        const std::vector<Land> lands = content::buildLands(w, material);
        creator.lands = lands;
        creator.map = &root.node();
        creator.mapMaterial = material;
        creator.placePlayer = [this](glm::vec3 p) { start = p; };
        MapCreator::Shared::get().landId = content::landOfStage(stage);
        if (auto error = creator.Beginning(StageText())) {
            failure = error->Describe();
            return;
        }
        KeepTrees(lands[size_t(MapCreator::Shared::get().landId)]);

        eng::SceneObject& playerObject = eng::instantiate(*templates.player);
        player = playerObject.getComponent<Player>();
        Library::get().player = player;
        player->Begin();
        player->SetPosition(start);
        w.create("Mushrooms").addComponent<MushroomController>();
        // Long enough for every mushroom to be set and every tree to hold two grown fruits.
        runner.frames(40 * 30);
    }

    // Exactly `trees` fruit trees: the map's own first, then more on free cells.
    void KeepTrees(const Land& land) {
        eng::World& w = runner.world();
        auto found = w.findObjectsOfType<FruitTree>();
        for (size_t i = trees; i < found.size(); ++i)
            w.destroyImmediate(found[i]->object());
        const eng::SceneObject* tree = land.food[1].get();
        for (int x = 0, made = int(found.size()); made < trees && x < Map::get().width; x += 7)
            for (int y = 3; made < trees && y < Map::get().height; y += 9)
                if (Map::get().Get(x, y) == 0) {
                    eng::instantiate(*tree).node().setPosition({x * 2.0f, y * 2.0f, 0});
                    Map::get().Set(x, y, static_cast<uint8_t>(GridType::Terrain));
                    ++made;
                }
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
