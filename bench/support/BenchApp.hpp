#pragma once
// What every benchmark's App shares: offscreen GL drawn by two rasteriser threads, silent sound,
// unpaced frames of 1/30 s of game time, and a data folder of its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "engine/app/AppConfig.hpp"

namespace bench {

// The drivers, unless the caller's environment names others.
inline void useBenchDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
}

inline eng::AppConfig appConfig(bool headless) {
    useBenchDrivers();
    eng::AppConfig config;
    config.headless = headless;
    config.width = 1280;
    config.height = 720;
    config.frames = 1 << 30;
    config.dataDir = "/tmp/hatchling-bench";
    return config;
}

// Measures a scene's load to the end of its first frame. The first load of a process makes the
// templates it keeps, so it is left out of the measure and put apart as first_ms.
inline void measureLoads(benchmark::State& state, const std::function<void()>& loadAndFrame) {
    const auto t0 = std::chrono::steady_clock::now();
    loadAndFrame();
    const double firstMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    for (auto _ : state)
        loadAndFrame();
    state.counters["first_ms"] = firstMs;
}

// Runs the benchmarks the command line asks for, then prints what the executable sums up.
inline int runBenchmarks(int argc, char** argv, void (*summarise)()) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summarise();
    return 0;
}

}  // namespace bench
