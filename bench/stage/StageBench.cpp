#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "bench/support/BenchApp.hpp"
#include "bench/support/StageZeroApp.hpp"
#include "engine/render/RenderSystem.hpp"

using namespace eng;

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The game's own start of a stage: slot 0 of an in-memory record (a starter creature, stage 0),
// the Game scene as the executable registers it. One App per run: a World exists once at a time.
struct StageApp {
    std::unique_ptr<App> app;

    explicit StageApp(bool headless) {
        app = std::make_unique<App>(bench::appConfig(headless));
        if (!app->ok()) return;
        bench::registerStageZero(*app);
    }
    bool ok() const { return app->ok(); }
    void load() { app->world().loadSceneNow(content::gameSceneIndex); }
};

// Scene load to the end of the first frame: the world built from stage 0's map text, the
// player dressed and skinned, the HUD and the controls. The lands' templates are made by the
// first load of a process and kept, so they are left out after it (the first load is reported
// apart as first_ms).
void BM_StageStart(benchmark::State& state) {
    StageApp stage(true);
    if (!stage.ok()) {
        state.SkipWithError(stage.app->error().c_str());
        return;
    }
    bench::measureLoads(state, [&] {
        stage.load();
        stage.app->frame();
    });
    state.counters["objects"] = double(stage.app->world().objectCount());
}

// A stage frame headless, CPU time: stage 0 after a minute of play (fruit trees full, the
// mushroom grower at its cap), the player standing.
void BM_StageFrameHeadless(benchmark::State& state) {
    StageApp stage(true);
    if (!stage.ok()) {
        state.SkipWithError(stage.app->error().c_str());
        return;
    }
    stage.load();
    for (int i = 0; i < 60 * 30; ++i)
        stage.app->frame();
    const double t0 = cpuSeconds();
    for (auto _ : state)
        stage.app->frame();
    state.counters["cpu_ms"] = (cpuSeconds() - t0) * 1e3 / double(state.iterations());
    state.counters["objects"] = double(stage.app->world().objectCount());
}

// The same stage drawn by Mesa's llvmpipe at 1280×720, waiting for the rasteriser each frame.
void BM_StageFrameOffscreen1280x720(benchmark::State& state) {
    StageApp stage(false);
    if (!stage.ok()) {
        state.SkipWithError(stage.app->error().c_str());
        return;
    }
    stage.load();
    for (int i = 0; i < 30; ++i)
        stage.app->frame();
    for (auto _ : state) {
        stage.app->frame();
        stage.app->renderer().backend().finish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = stage.app->renderer().stats().drawCalls;
    state.counters["triangles"] = stage.app->renderer().stats().triangles;
}

}  // namespace

BENCHMARK(BM_StageStart)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_StageFrameHeadless)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_StageFrameOffscreen1280x720)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->UseRealTime();
BENCHMARK_MAIN();
