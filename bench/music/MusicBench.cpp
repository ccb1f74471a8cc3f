// Making the songs: the menu piece is made when the first scene asks for music (the menu must
// stay quick to open), the stage songs on their own thread meanwhile. Each is measured alone,
// against a baseline of writing the same number of samples of one plain sine.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "synth/Song.hpp"
#include "synth/Songs.hpp"

namespace {

using namespace synth;

void BM_PlainSineOfTheMenuPieceLength(benchmark::State& state) {
    const auto frames = static_cast<size_t>(songSeconds(menuSong()) * songRate);
    std::vector<float> out(frames);
    for (auto _ : state) {
        for (size_t i = 0; i < frames; ++i)
            out[i] = std::sin(2 * std::numbers::pi_v<float> * 440.0f * i / songRate);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainSineOfTheMenuPieceLength)->Unit(benchmark::kMillisecond);

void BM_MenuPiece(benchmark::State& state) {
    const Song song = menuSong();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderSong(song).data());
}
BENCHMARK(BM_MenuPiece)->Unit(benchmark::kMillisecond);

void BM_StageSong(benchmark::State& state) {
    const Song song = stageSongs()[static_cast<size_t>(state.range(0))];
    state.SetLabel(song.name);
    for (auto _ : state)
        benchmark::DoNotOptimize(renderSong(song).data());
}
BENCHMARK(BM_StageSong)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_AllStageSongs(benchmark::State& state) {
    for (auto _ : state)
        for (const Song& song : stageSongs())
            benchmark::DoNotOptimize(renderSong(song).data());
}
BENCHMARK(BM_AllStageSongs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
