#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "bench/support/StageMapText.hpp"
#include "content/lands/Lands.hpp"
#include "engine/app/App.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "map/LandList.hpp"
#include "map/MapText.hpp"

using namespace eng;

namespace {

// Stage 24 plays in the desert (land 3); its map is 128 x 128 cells.
constexpr int stage = 24;
constexpr int land = 3;

std::string stageText() {
    return bench::stageMapText(stage);
}

// A camera high over the middle of a 256 x 256 unit map, seeing all of it.
void overviewCamera(World& world) {
    SceneObject& o = world.create("Camera");
    o.setTag("MainCamera");
    o.node().setPosition({127, 127, -260});
    o.addComponent<Camera>();
}

// Every ground piece of the stage's map text, laid out as the world builder does (cell (x, y)
// at (2x, 2y)): static, batched, with the water pieces' colliders. Nothing else in the world.
bool buildStageGround(World& world, std::string& error) {
    const MaterialPtr material = content::makeMapMaterial();
    const std::vector<Land> lands = content::buildLands(world, material);
    const auto& entry = landList()[land];
    const LandShape shape{groundPieceCount, entry.foodCount, entry.decorationCount};
    const MapTextResult text = ParseMapText(stageText(), shape);
    if (!text) {
        error = text.error.Describe();
        return false;
    }
    material->mainTexture = lands[land].texture;
    SceneObject& root = world.create("Map");
    for (int x = 0; x < text->width; ++x)
        for (int y = 0; y < text->height; ++y) {
            const SceneObject& piece = *lands[land].grounds[size_t(text->GroundAt(x, y))];
            world.instantiate(piece, &root.node()).node().setPosition({2.0f * x, 2.0f * y, 0});
        }
    return true;
}

struct HeadlessStage {
    AppConfig config;
    std::unique_ptr<App> app;
    std::string error;

    explicit HeadlessStage(bool ground) {
        config.headless = true;
        config.frames = 1 << 30;
        config.dataDir = "/tmp/hatchling-bench";
        app = std::make_unique<App>(config);
        overviewCamera(app->world());
        if (ground && !buildStageGround(app->world(), error)) return;
        for (int i = 0; i < 10; ++i)
            app->frame();  // wake-up, batching
    }
    void count(benchmark::State& state) {
        state.counters["objects"] = double(app->world().objectCount());
        state.counters["static_members"] = double(app->renderer().staticBatches().memberCount());
        state.counters["draw_calls"] = app->renderer().stats().drawCalls;
    }
};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// CPU microseconds per frame of an empty world with a camera, measured apart so that the stage
// run can give its ratio (one world exists at a time).
double emptyFrameMicros() {
    HeadlessStage empty(false);
    constexpr int frames = 20000;
    const double t0 = cpuSeconds();
    for (int i = 0; i < frames; ++i)
        empty.app->frame();
    return (cpuSeconds() - t0) * 1e6 / frames;
}

// The whole headless frame (world step with every system, the renderer with the null backend,
// the UI). Argument 0: an empty world with a camera, the yardstick; 1: the same with a stage's
// 16,384 static ground pieces, nothing moving, as the stage preview shows them, with its CPU
// time over the yardstick's (x_empty) and over 1.5 x the yardstick (us_over_1.5x_empty).
void BM_HeadlessFrame(benchmark::State& state) {
    const bool ground = state.range(0) == 1;
    const double emptyUs = ground ? emptyFrameMicros() : 0;
    HeadlessStage stage(ground);
    if (!stage.error.empty()) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    const double t0 = cpuSeconds();
    for (auto _ : state)
        stage.app->frame();
    const double frameUs = (cpuSeconds() - t0) * 1e6 / double(state.iterations());
    stage.count(state);
    if (ground) {
        state.counters["x_empty"] = frameUs / emptyUs;
        state.counters["us_over_1.5x_empty"] = frameUs - 1.5 * emptyUs;
    }
}

// The renderer's part of the same frames alone (static batches, culling, the UI overlay, the
// null backend), to tell it from the world's update.
void BM_HeadlessRenderOnly(benchmark::State& state) {
    HeadlessStage stage(state.range(0) == 1);
    if (!stage.error.empty()) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    World& world = stage.app->world();
    for (auto _ : state)
        stage.app->renderer().render(world);
    stage.count(state);
}

}  // namespace

BENCHMARK(BM_HeadlessFrame)->ArgName("stage")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessRenderOnly)->ArgName("stage")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
