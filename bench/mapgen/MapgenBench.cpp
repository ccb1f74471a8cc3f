// Thirty 128 x 128 maps, six for each of the five lands, on one thread: the work of one default
// run of hatchling-mapgen without the files. Counters give each phase's share per run.
#include <benchmark/benchmark.h>

#include "engine/core/Random.hpp"
#include "map/LandList.hpp"
#include "tools/mapgen/MapGenerator.hpp"

namespace {

void BM_ThirtyMaps(benchmark::State& state) {
    // Built before the timed loop, so copying the land list is not measured.
    std::vector<mapgen::MapLand> lands;
    for (const auto& l : landList())
        lands.push_back({l.name, l.foodCount, l.decorationCount});
    uint32_t seed = 1;
    mapgen::PhaseTimes total;
    size_t bytes = 0;
    for (auto _ : state) {
        mapgen::MapGenerator generator(128, 128);
        // Each iteration takes the next seed, so iterations differ, yet every call of this
        // function starts again at 1 and repeats the same sequence.
        generator.random.seed(seed++);
        for (const auto& land : lands) {
            generator.SetVariables(land.name);
            // Only the count matters here: 10 to 15 inclusive makes six maps per land, and the 6
            // in the maps counter below must change with these bounds.
            for (int n = 10; n <= 15; ++n) {
                const std::string text = generator.GenerateMap(land);
                bytes += text.size();
                benchmark::DoNotOptimize(text.data());
            }
        }
        // Read once per generator, after its last land; the generator is new in each iteration, so
        // the sums carry over only in total.
        const mapgen::PhaseTimes& t = generator.phaseTimes();
        total.features += t.features;
        total.pathClearing += t.pathClearing;
        total.smoothing += t.smoothing;
        total.writing += t.writing;
    }
    const double runs = static_cast<double>(state.iterations());
    // Seconds summed over all iterations become milliseconds per iteration: 6 s over 4 iterations
    // gives 1500.
    state.counters["features_ms"] = 1000 * total.features / runs;
    state.counters["paths_ms"] = 1000 * total.pathClearing / runs;
    state.counters["smoothing_ms"] = 1000 * total.smoothing / runs;
    state.counters["writing_ms"] = 1000 * total.writing / runs;
    state.counters["maps"] = static_cast<double>(lands.size() * 6);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ThirtyMaps)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
