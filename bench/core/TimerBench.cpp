// Delayed destroys: 10,000 pending at once, due over one second in shuffled order. The same
// objects destroyed without a delay, in the same order and the same frames, give the teardown's
// own cost, so the summary can show the timers' share of scheduling and firing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "Summaries.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"

using namespace eng;

namespace {

constexpr int kCount = 10000;
constexpr int kFrames = 32;  // past the longest delay

struct Piece : ComponentOf<Piece> {};

struct Scene {
    std::unique_ptr<HeadlessRunner> runner = std::make_unique<HeadlessRunner>();
    std::vector<SceneObject*> objects;
    std::vector<float> delays;
    std::vector<int> byDue;  // object indices, earliest delay first

    Scene() {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> delay(0.01f, 1.0f);
        for (int i = 0; i < kCount; ++i) {
            SceneObject& o = runner->world().create("o");
            o.addComponent<Piece>();
            objects.push_back(&o);
            delays.push_back(delay(rng));
        }
        byDue.resize(kCount);
        for (int i = 0; i < kCount; ++i)
            byDue[i] = i;
        std::stable_sort(byDue.begin(), byDue.end(),
                         [&](int a, int b) { return delays[a] < delays[b]; });
        runner->frames(1);
    }
    void schedule() {
        World& w = runner->world();
        for (int i = 0; i < kCount; ++i)
            w.destroy(*objects[i], delays[i]);
    }
    void run() { runner->frames(kFrames); }
    // Without timers: each frame destroys what would have come due in it, then steps.
    void runDestroyingByHand() {
        World& w = runner->world();
        const double start = w.time().time;
        size_t next = 0;
        for (int f = 1; f <= kFrames; ++f) {
            const double due = start + f * HeadlessRunner::frameTime;
            for (; next < byDue.size() && start + delays[byDue[next]] <= due; ++next)
                w.destroy(*objects[byDue[next]]);
            w.step(HeadlessRunner::frameTime);
        }
    }
};

void perDestroy(benchmark::State& state) {
    state.counters["per_destroy"] = benchmark::Counter(
        kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Scheduling 10,000 delayed destroys and the frames in which they all fire, teardown included.
void BM_DelayedDestroy10000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        state.ResumeTiming();
        scene->schedule();
        scene->run();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    perDestroy(state);
}
BENCHMARK(BM_DelayedDestroy10000)->Unit(benchmark::kMillisecond);

// The same objects destroyed without a delay in the same frames: the teardown alone.
void BM_Destroy10000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        state.ResumeTiming();
        scene->runDestroyingByHand();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    perDestroy(state);
}
BENCHMARK(BM_Destroy10000)->Unit(benchmark::kMillisecond);

struct Caller : ComponentOf<Caller> {};

// 10,000 components, each with a call pending, go together: no teardown scans the queue.
void BM_TeardownWithPendingInvokes10000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto runner = std::make_unique<HeadlessRunner>();
        World& w = runner->world();
        SceneObject& root = w.create("root");
        for (int i = 0; i < kCount; ++i) {
            auto& c = w.create("c", &root.node()).addComponent<Caller>();
            c.invoke([] {}, 5.0f + i * 1e-4f);
        }
        runner->frames(1);
        state.ResumeTiming();
        w.destroy(root);
        runner->frames(1);
        state.PauseTiming();
        runner.reset();
        state.ResumeTiming();
    }
    state.counters["per_component"] = benchmark::Counter(
        kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TeardownWithPendingInvokes10000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace corebench {

void printTimerSummary() {
    double schedule = 1e30, fire = 1e30, byHand = 1e30;
    for (int round = 0; round < 9; ++round) {
        {
            Scene s;
            double t0 = cpuUs();
            s.schedule();
            schedule = std::min(schedule, cpuUs() - t0);
            t0 = cpuUs();
            s.run();
            fire = std::min(fire, cpuUs() - t0);
        }
        {
            Scene s;
            const double t0 = cpuUs();
            s.runDestroyingByHand();
            byHand = std::min(byHand, cpuUs() - t0);
        }
    }
    const double ns = 1000.0 / kCount;
    std::printf("\n%d delayed destroys due over a second, CPU time, best of 9 interleaved rounds\n",
                kCount);
    std::printf("  scheduling                     %7.1f ns each\n", schedule * ns);
    std::printf("  firing, teardown included      %7.1f ns each\n", fire * ns);
    std::printf("  same frames, destroyed by hand %7.1f ns each (the teardown alone)\n",
                byHand * ns);
    std::printf("  timers' share, schedule + fire %7.1f ns each (bound 100)\n",
                (schedule + fire - byHand) * ns);
}

}  // namespace corebench
