// Physics benchmarks: the wrapper's step against raw Box2D stepping the same world, a full
// stage frame with its enemies against the raw step of its bodies, and a 3D ray against a
// 5,000-triangle mesh. Besides Google Benchmark's table it prints the step ratio from
// an interleaved run, so both sides see the same machine state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "EnemyStage.hpp"
#include "StageWorlds.hpp"
#include "bench/support/BenchApp.hpp"
#include "engine/physics3d/MeshCollider.hpp"
#include "engine/physics3d/Physics3D.hpp"

namespace {

// Steps per timed run and the divisor for time per step; the stage worlds step by 1/30 s, so a run
// covers about 33 simulated seconds.
constexpr int kSteps = 1000;

// An engine stage is built first just to read the creature's inertia, which the raw world is then
// given so that its bodies turn alike. The inner block destroys that stage before any timing
// begins.
void BM_RawBox2DStep(benchmark::State& state) {
    const bench::StageLayout layout = bench::StageLayout::make();
    float inertia;
    {
        bench::EngineStage probe(layout);
        inertia = probe.inertia();
    }
    for (auto _ : state) {
        // Each iteration gets a fresh world, built with the timer paused, so every one runs steps
        // 0 to 999 from the same starting layout.
        state.PauseTiming();
        bench::RawStage raw(layout, inertia);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i)
            raw.step(i);
        benchmark::DoNotOptimize(raw.events);
    }
    // Counts steps as items, so the reported items per second are steps per second.
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMillisecond);

// Argument 0 leaves the unrelated node alone; argument 1 moves it on every step, which makes the
// physics sync scan.
void BM_EngineStep(benchmark::State& state) {
    const bench::StageLayout layout = bench::StageLayout::make();
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<bench::EngineStage>(layout);
        stage->touchUnrelatedNode = state.range(0) != 0;
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i)
            stage->step(i);
        benchmark::DoNotOptimize(stage->events);
        state.PauseTiming();
        // The stage sits behind a unique_ptr so that it can be destroyed here, while the timer is
        // paused.
        stage.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_EngineStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A closed body of 5,000 triangles: a sphere of 50 rings by 50 sectors.
void sphere(std::vector<glm::vec3>& v, std::vector<uint32_t>& idx) {
    // 51 rows of vertices enclose 50 bands, and 50 bands of 50 quads with two triangles each make
    // the 5,000.
    const int rings = 51, sectors = 50;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sectors; ++s) {
            // Dividing by rings - 1 puts the last row on the far pole; sectors are divided by
            // their full count because the seam is closed by index instead.
            const float th = float(M_PI) * r / (rings - 1), ph = 2.0f * float(M_PI) * s / sectors;
            v.push_back({std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)});
        }
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < sectors; ++s) {
            // The modulo joins the last sector to the first: in row 0, s = 49 gives a = 49 and b =
            // 0, not 50, which would be in the next row.
            const uint32_t a = r * sectors + s, b = r * sectors + (s + 1) % sectors;
            idx.insert(idx.end(), {a, b, a + sectors, b, b + sectors, a + sectors});
        }
}

void BM_Raycast3D(benchmark::State& state) {
    eng::World world;
    world.addSystem(std::make_unique<eng::Physics3D>());
    std::vector<glm::vec3> v;
    std::vector<uint32_t> idx;
    sphere(v, idx);
    eng::SceneObject& body = world.create("body");
    body.node().setPosition({1, 2, 3});
    body.node().setLocalScale({2, 1.5f, 1});
    auto& collider = body.addComponent<eng::MeshCollider>();
    collider.setMesh(v, idx);
    // A fixed seed gives the same rays in every run.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<std::pair<glm::vec3, glm::vec3>> rays;
    for (int i = 0; i < 1024; ++i) {
        // Rays start within 10 units of the body's centre on each axis and aim at a point within
        // 0.5 of it. Even the farthest such point lies inside the body scaled by 2, 1.5 and 1:
        // 0.06 + 0.11 + 0.25 is about 0.42, below 1. The direction is left unnormalised.
        const glm::vec3 from = glm::vec3(1, 2, 3) + glm::vec3(u(rng), u(rng), u(rng)) * 10.0f;
        const glm::vec3 to = glm::vec3(1, 2, 3) + glm::vec3(u(rng), u(rng), u(rng)) * 0.5f;
        rays.push_back({from, to - from});
    }
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The mask wraps the index, so ray 1024 is ray 0 again. It works only while the list holds
        // exactly 1024 rays, a power of two.
        const auto& r = rays[i++ & 1023];
        hits += bool(eng::raycast3d(world, r.first, r.second, 100));
    }
    state.counters["triangles"] = double(collider.mesh()->triangleCount());
    state.counters["hit_rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_Raycast3D)->Unit(benchmark::kMicrosecond);

// Interleaved rounds, best of each side: microseconds per step.
void printStepRatio() {
    using clock = std::chrono::steady_clock;
    const bench::StageLayout layout = bench::StageLayout::make();
    double raw = 1e30, wrapped = 1e30, busy = 1e30;
    int rawEvents = 0, engineEvents = 0;
    float drift = 0;  // how far the two worlds' creatures end up apart: they must agree
    for (int round = 0; round < 7; ++round) {
        // Kind 0 is raw Box2D, 1 the engine, 2 the engine with an unrelated node moving. Taking
        // turns within a round spreads a slow spell of the machine over all three.
        for (int kind = 0; kind < 3; ++kind) {
            auto stage = std::make_unique<bench::EngineStage>(layout);
            stage->touchUnrelatedNode = kind == 2;
            const float inertia = stage->inertia();
            double us;
            if (kind == 0) {
                // The inertia has been read by now, so the engine's world is dropped before the
                // raw one is built and timed.
                stage.reset();
                bench::RawStage r(layout, inertia);
                const auto t0 = clock::now();
                for (int i = 0; i < kSteps; ++i)
                    r.step(i);
                us = std::chrono::duration<double, std::micro>(clock::now() - t0).count();
                rawEvents = r.events;
                // An untimed engine run of the same steps, compared creature by creature with the
                // raw world. drift keeps the largest distance over all rounds.
                bench::EngineStage check(layout);
                for (int i = 0; i < kSteps; ++i)
                    check.step(i);
                for (int c = 0; c < check.creatureCount(); ++c)
                    drift = std::max(drift, glm::length(check.position(c) - r.position(c)));
            } else {
                const auto t0 = clock::now();
                for (int i = 0; i < kSteps; ++i)
                    stage->step(i);
                us = std::chrono::duration<double, std::micro>(clock::now() - t0).count();
                engineEvents = stage->events;
            }
            // Picks the minimum that belongs to this kind; the next line divides the run's total
            // by its steps.
            double& best = kind == 0 ? raw : kind == 1 ? wrapped : busy;
            best = std::min(best, us / kSteps);
        }
    }
    // The counts in this text are typed in by hand and must follow StageLayout::make().
    std::printf(
        "\nstage world, %d steps (12 creatures, 60 plants, 50 mushrooms, 400 boxes, 4 walls)\n",
        kSteps);
    std::printf("  raw Box2D step        %8.2f us\n", raw);
    // Each side's best may come from a different round, so this is a ratio of two minima.
    std::printf("  engine step           %8.2f us   ratio %.3f (bound 1.2)\n", wrapped,
                wrapped / raw);
    std::printf("  engine step, scanning %8.2f us   ratio %.3f (other nodes move every frame)\n",
                busy, busy / raw);
    std::printf("  largest creature position difference after the run: %.2g\n", drift);
    std::printf("  trigger enters and exits told, raw %d, engine %d (they must agree)\n", rawEvents,
                engineEvents);
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, [] {
        printStepRatio();
        bench::printEnemyStageRatio();
    });
}
