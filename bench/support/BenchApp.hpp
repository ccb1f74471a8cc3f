#pragma once
// What every benchmark's App shares: offscreen GL drawn by two rasteriser threads, silent sound,
// unpaced frames of 1/30 s of game time, and a data folder of its own.
#include <benchmark/benchmark.h>

#include <cstdlib>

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
