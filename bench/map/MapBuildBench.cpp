#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "bench/support/StageMapText.hpp"
#include "content/lands/Lands.hpp"
#include "core/Engine.hpp"
#include "engine/app/App.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "map/LandList.hpp"
#include "map/MapCreator.hpp"
#include "map/MapText.hpp"
#include "map/StageLands.hpp"

namespace {

// Stage 24 plays in the desert; any 128 x 128 stage map would do.
constexpr int stage = 24;
const int land = landOfStage(stage);

std::string StageText() {
    return bench::stageMapText(stage);
}

LandShape StageLand() {
    const auto& entry = landList()[size_t(land)];
    return {groundPieceCount, entry.foodCount, entry.decorationCount};
}

// Reading and checking the text alone: the yardstick of the build below.
void BM_ParseStageMap(benchmark::State& state) {
    const std::string text = StageText();
    const LandShape shape = StageLand();
    for (auto _ : state) {
        MapTextResult map = ParseMapText(text, shape);
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_ParseStageMap)->Unit(benchmark::kMillisecond);

// A stage's world up to the end of its first frame: the build (16,384 ground pieces, the
// environment, the grid) and then one frame, in which the first physics step takes the new
// colliders and the renderer batches the ground. The lands are made once; each round builds
// into a fresh map root that is torn down outside the timing. Argument 0: a world with physics
// only; 1: a headless app with every system (input, physics, audio, renderer, UI) and a camera
// over the start cell, as the Game scene has them. The counters split the time into the build
// and the frame.
void BM_BuildStageMap(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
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
    if (app) {
        eng::SceneObject& camera = world.create("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<eng::Camera>();
        const MapTextResult map = ParseMapText(text, StageLand());
        if (map) {
            const glm::vec2 start = glm::vec2(map->start) * float(Engine::fieldSize);
            camera.node().setPosition({start.x, start.y, -20.0f});
        }
    }
    size_t objects = 0;
    double buildSeconds = 0, frameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::SceneObject& root = world.create("Map");
        eng::SceneObject& holder = world.create("MapCreator");
        auto& creator = holder.addComponent<MapCreator>();
        creator.lands = lands;
        creator.map = &root.node();
        creator.mapMaterial = material;
        MapCreator::Shared::get().landId = land;
        state.ResumeTiming();

        const auto started = Clock::now();
        auto error = creator.Beginning(text);
        const auto built = Clock::now();
        if (runner)
            runner->frames(1);
        else
            app->frames(1);
        const auto framed = Clock::now();

        state.PauseTiming();
        buildSeconds += std::chrono::duration<double>(built - started).count();
        frameSeconds += std::chrono::duration<double>(framed - built).count();
        if (error) state.SkipWithError(error->Describe().c_str());
        objects = world.objectCount();
        world.destroyImmediate(holder);
        world.destroyImmediate(root);
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
    state.counters["build_ms"] =
        benchmark::Counter(buildSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["frame_ms"] =
        benchmark::Counter(frameSeconds * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildStageMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
