// What idle components cost the world step: a frame with 50 updating components among 2,000
// against 50 alone, and a world of 16,384 static objects without per-frame hooks (a stage's
// ground) against an empty world. The world has no systems: this is the step alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Summaries.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"

using namespace eng;

namespace {

struct Ticking : ComponentOf<Ticking> {
    int n = 0;
    void update() override { ++n; }
};

struct Still : ComponentOf<Still> {};  // a static piece: no per-frame hooks

// `updating` components with update, spread evenly among `total`; the rest are still.
void populateMixed(World& world, int total, int updating) {
    const int stride = std::max(1, total / updating);
    int placed = 0;
    for (int i = 0; i < total; ++i) {
        SceneObject& o = world.create("c");
        if (i % stride == 0 && placed < updating) {
            o.addComponent<Ticking>();
            ++placed;
        } else {
            o.addComponent<Still>();
        }
    }
}

// Static pieces under one root, as a map builds its ground.
void populateStatic(World& world, int count) {
    if (count == 0) return;
    SceneObject& ground = world.create("ground");
    for (int i = 0; i < count; ++i) {
        SceneObject& piece = world.create("piece", &ground.node());
        piece.node().setLocalPosition({float(i % 128), float(i / 128), 0});
        piece.addComponent<Still>();
    }
}

// A frame with 50 components overriding update among range(0) components in all.
void BM_Frame50Updating(benchmark::State& state) {
    HeadlessRunner runner;
    populateMixed(runner.world(), static_cast<int>(state.range(0)), 50);
    runner.frames(2);
    for (auto _ : state)
        runner.world().step(HeadlessRunner::frameTime);
}
BENCHMARK(BM_Frame50Updating)->Arg(50)->Arg(2000)->Unit(benchmark::kNanosecond);

// A frame of a world holding range(0) static objects.
void BM_FrameStaticObjects(benchmark::State& state) {
    HeadlessRunner runner;
    populateStatic(runner.world(), static_cast<int>(state.range(0)));
    runner.frames(2);
    for (auto _ : state)
        runner.world().step(HeadlessRunner::frameTime);
}
BENCHMARK(BM_FrameStaticObjects)->Arg(0)->Arg(16384)->Unit(benchmark::kNanosecond);

// Best microseconds per frame over `frames` frames of a freshly populated world.
template <class Populate>
double frameUs(Populate populate, int frames) {
    auto runner = std::make_unique<HeadlessRunner>();
    populate(runner->world());
    runner->frames(2);
    const double t0 = corebench::cpuUs();
    runner->frames(frames);
    return (corebench::cpuUs() - t0) / frames;
}

}  // namespace

namespace corebench {

void printWorldStepSummary() {
    const int frames = 20000;
    double alone = 1e30, mixed = 1e30, empty = 1e30, still = 1e30;
    for (int round = 0; round < 7; ++round) {
        alone = std::min(alone, frameUs([](World& w) { populateMixed(w, 50, 50); }, frames));
        mixed = std::min(mixed, frameUs([](World& w) { populateMixed(w, 2000, 50); }, frames));
        empty = std::min(empty, frameUs([](World&) {}, frames));
        still = std::min(still, frameUs([](World& w) { populateStatic(w, 16384); }, frames));
    }
    std::printf("\nworld step, CPU time, best of 7 interleaved rounds of %d frames\n", frames);
    std::printf("  50 updating alone             %8.3f us\n", alone);
    std::printf("  50 updating among 2,000       %8.3f us   ratio %.3f (bound 1.2)\n", mixed,
                mixed / alone);
    std::printf("  empty world                   %8.3f us\n", empty);
    std::printf("  16,384 static objects         %8.3f us   ratio %.3f\n", still, still / empty);
}

}  // namespace corebench
