#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/support/BenchApp.hpp"
#include "engine/app/App.hpp"
#include "engine/demo/DemoScene.hpp"
#include "engine/render/RenderSystem.hpp"

using namespace eng;

namespace {

// One App per run: a World exists once at a time, and the GL context lives with the App.
void runDemo(benchmark::State& state, bool headless) {
    App app(bench::appConfig(headless));
    if (!app.ok()) {
        state.SkipWithError(app.error().c_str());
        return;
    }
    eng::demo::registerDemoScene(app.world());
    app.world().loadSceneNow(eng::demo::demoSceneIndex);
    for (int i = 0; i < 10; ++i)
        app.frame();  // uploads and batches happen here

    // Waiting for the rasteriser each frame: a pbuffer's swap does not, and the figure would
    // only count how fast commands are queued.
    for (auto _ : state) {
        app.frame();
        app.renderer().backend().finish();
    }

    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = app.renderer().stats().drawCalls;
    state.counters["triangles"] = app.renderer().stats().triangles;
}

// The demo scene drawn by Mesa's llvmpipe at 1280×720 (what CI machines have).
void BM_DemoSceneOffscreen1280x720(benchmark::State& state) {
    runDemo(state, false);
}
// The same frames with the null backend: the engine's own share of a frame.
void BM_DemoSceneHeadless(benchmark::State& state) {
    runDemo(state, true);
}

}  // namespace

BENCHMARK(BM_DemoSceneOffscreen1280x720)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();
BENCHMARK(BM_DemoSceneHeadless)->Unit(benchmark::kMillisecond)->Iterations(2000)->UseRealTime();
BENCHMARK_MAIN();
