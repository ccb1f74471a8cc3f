#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "content/lands/LandList.hpp"
#include "content/lands/Lands.hpp"
#include "engine/app/App.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "map/MapCreator.hpp"
#include "map/MapText.hpp"

namespace {

// Stage 24 plays in the desert (land 3); any 128 x 128 stage map would do.
constexpr int stage = 24;
constexpr int land = 3;

std::string StageText() {
    std::ifstream in(std::string(HATCHLING_SOURCE_DIR) + "/assets/maps/" + std::to_string(stage) +
                     ".txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reading and checking the text alone: the yardstick of the build below.
void BM_ParseStageMap(benchmark::State& state) {
    const std::string text = StageText();
    const auto& entry = content::landList()[land];
    const LandShape shape{groundPieceCount, entry.foodCount, entry.decorationCount};
    for (auto _ : state) {
        MapTextResult map = ParseMapText(text, shape);
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_ParseStageMap)->Unit(benchmark::kMillisecond);

// The whole build of a stage's world (16,384 ground pieces, the environment, the grid). The
// lands are made once; each round builds into a fresh map root that is torn down outside the
// timing. Argument 0: a world with physics only; 1: a headless app with every system (input,
// physics, audio, renderer, UI), as the Game scene has them.
void BM_BuildStageMap(benchmark::State& state) {
    const std::string text = StageText();
    std::unique_ptr<eng::HeadlessRunner> runner;
    std::unique_ptr<eng::App> app;
    if (state.range(0) == 0) {
        runner = std::make_unique<eng::HeadlessRunner>();
        runner->world().addSystem(std::make_unique<eng::Physics2D>(runner->world()));
    } else {
        eng::AppConfig config;
        config.headless = true;
        app = std::make_unique<eng::App>(config);
    }
    eng::World& world = runner ? runner->world() : app->world();
    const eng::MaterialPtr material = content::makeMapMaterial();
    const std::vector<Land> lands = content::buildLands(world, material);
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::SceneObject& root = world.create("Map");
        auto& creator = world.create("MapCreator").addComponent<MapCreator>();
        creator.lands = lands;
        creator.map = &root.node();
        creator.mapMaterial = material;
        MapCreator::landId = land;
        state.ResumeTiming();

        auto error = creator.Beginning(text);

        state.PauseTiming();
        if (error) state.SkipWithError(error->Describe().c_str());
        objects = world.objectCount();
        world.destroyImmediate(creator.object());
        world.destroyImmediate(root);
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_BuildStageMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
