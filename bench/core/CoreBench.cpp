// Core benchmarks: update dispatch, instantiate and routines; the world step and timer figures
// live beside this file and print their side-by-side summaries at the end.
#include <benchmark/benchmark.h>

#include "Summaries.hpp"
#include "bench/support/BenchApp.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"

using namespace eng;

namespace {

struct Counter : ComponentOf<Counter> {
    int n = 0;
    void update() override { ++n; }
};

struct Waiter : ComponentOf<Waiter> {
    int n = 0;
    Routine loop() {
        for (;;) {
            co_await nextFrame();
            ++n;
        }
    }
};

// One frame over 10,000 updating components; reported per component.
void BM_UpdateDispatch(benchmark::State& state) {
    HeadlessRunner runner;
    const int count = 10000;
    for (int i = 0; i < count; ++i)
        runner.world().create("c").addComponent<Counter>();
    runner.frames(1);
    for (auto _ : state)
        runner.world().step(HeadlessRunner::frameTime);
    // Seconds per component (printed with an SI prefix, e.g. 12n = 12 ns).
    state.counters["per_component"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Unit(benchmark::kMicrosecond);

// 16,384 copies of a one-node template with one component.
void BM_Instantiate16384(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto runner = std::make_unique<HeadlessRunner>();
        SceneObject& tmpl = runner->world().createTemplate("piece");
        tmpl.addComponent<Counter>();
        state.ResumeTiming();
        for (int i = 0; i < 16384; ++i)
            runner->world().instantiate(tmpl);
        state.PauseTiming();
        runner.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate16384)->Unit(benchmark::kMillisecond);

// Resuming 10,000 routines that wait for the next frame; reported per routine.
void BM_RoutineResume(benchmark::State& state) {
    HeadlessRunner runner;
    const int count = 10000;
    for (int i = 0; i < count; ++i) {
        auto& w = runner.world().create("w").addComponent<Waiter>();
        w.startRoutine(w.loop());
    }
    runner.frames(1);
    for (auto _ : state)
        runner.world().routines().resumeFrame();
    // Seconds per routine (printed with an SI prefix, e.g. 12n = 12 ns).
    state.counters["per_routine"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, [] {
        corebench::printWorldStepSummary();
        corebench::printTimerSummary();
    });
}
