// Saving a whole creature record (alone and with its skin), loading records, removing a slot and
// backing the store up, on a real file with synchronous=FULL.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench/support/BenchDataFolder.hpp"
#include "core/Info.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/Png.hpp"
#include "record/Progress.hpp"

namespace {

using bench::DataFolder;

// 4 abilities and 12 parts: about 100 keys.
void typicalCreature() {
    Progress::get().abilities.clear();
    for (int k = 0; k < 4; ++k)
        Progress::get().abilities.emplace_back("Run", k);
    Progress::get().passiveAbility = Progress::Ability("Camouflage", 2);
    for (int k = 0; k < 9; ++k)
        Progress::get().bodyShape[k] = 1.0f + 0.1f * k;
    Progress::get().improvementInfos.clear();
    for (int k = 0; k < 12; ++k)
        Progress::get().improvementInfos.emplace_back(
            "Leg", 0.3f * k, 0.1f * k, k % 2 ? 0.2f : 0.0f, 15.0f * k, true, 10, false);
    Progress::get().points = 12;
    Progress::get().mission = 7;
}

const Progress::Colors colors = {eng::Color32{200, 100, 50, 255}, eng::Color32{0, 0, 0, 255}};

// Twenty typical creatures in slots 0 to 19, as a full gallery holds them.
void saveTwentyCreatures() {
    typicalCreature();
    for (int slot = 0; slot < 20; ++slot) {
        Progress::get().id = slot;
        Progress::get().Save(colors, slot);
    }
}

// A value changes each time, so every save really writes: SQLite skips unchanged rows.
void BM_SaveWholeRecord(benchmark::State& state) {
    DataFolder folder;
    typicalCreature();
    Progress::get().id = 0;
    for (auto _ : state) {
        Progress::get().points += 1;
        Progress::get().Save(colors, 3);
    }
    state.counters["keys"] = double(folder.store->keys().size());
}
BENCHMARK(BM_SaveWholeRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the menu does for its gallery: every slot's record read, twenty typical creatures.
void BM_LoadTwentyRecords(benchmark::State& state) {
    DataFolder folder;
    saveTwentyCreatures();
    for (auto _ : state) {
        for (int slot = 0; slot < 20; ++slot) {
            Progress::get().id = slot;
            Progress::get().Load();
        }
        benchmark::DoNotOptimize(Progress::get().improvementInfos.data());
    }
}
BENCHMARK(BM_LoadTwentyRecords)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Removing slot 0 of 20 moves 19 records and skins down.
void BM_RemoveSlotZeroOfTwenty(benchmark::State& state) {
    DataFolder folder;
    typicalCreature();
    const std::string skin(200 * 1024, 'x');  // about the size of a 512 x 512 skin
    for (auto _ : state) {
        state.PauseTiming();
        for (int slot = 0; slot < 20; ++slot) {
            Progress::get().id = slot;
            Progress::get().Save(colors, slot);
            (void)eng::files::writeWhole(Progress::get().TexturePath(), skin);
        }
        state.ResumeTiming();
        Progress::get().RemoveCreature(0);
    }
}
BENCHMARK(BM_RemoveSlotZeroOfTwenty)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 512 x 512 skin with the smooth bands and speckles of a painted pattern, so it compresses
// about as a real one does.
eng::Image typicalSkin() {
    eng::Image skin{512, 512, std::vector<uint8_t>(512 * 512 * 4)};
    uint32_t noise = 12345;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            noise = noise * 1664525u + 1013904223u;
            uint8_t* p = &skin.rgba[(size_t(y) * 512 + size_t(x)) * 4];
            const bool band = (x / 32 + y / 48) % 2 == 0;
            p[0] = uint8_t((band ? 200 : 60) + (noise >> 29));
            p[1] = uint8_t(100 + y / 8);
            p[2] = uint8_t(band ? 50 : 180);
            p[3] = 255;
        }
    return skin;
}

// What the editor's finish rests on: the record and its skin saved as one. The skin is encoded
// once, outside the loop (BM_EncodeSkin measures that part).
void BM_SaveRecordWithSkin(benchmark::State& state) {
    DataFolder folder;
    typicalCreature();
    const std::vector<uint8_t> skin = std::move(eng::png::encode(typicalSkin())).value();
    Progress::get().id = 0;
    for (auto _ : state) {
        Progress::get().points += 1;
        if (!Progress::get().SaveWithSkin(colors, 3, std::span<const uint8_t>(skin)))
            state.SkipWithError("save failed");
    }
    state.counters["skinBytes"] = double(skin.size());
}
BENCHMARK(BM_SaveRecordWithSkin)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rest of the editor's finish: its 512 x 512 skin encoded as PNG.
void BM_EncodeSkin(benchmark::State& state) {
    const eng::Image skin = typicalSkin();
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::png::encode(skin));
}
BENCHMARK(BM_EncodeSkin)->Unit(benchmark::kMillisecond)->UseRealTime();

// The backup taken after each start and each finished edit, of a store of 20 creatures.
void BM_BackUpTwentyCreatures(benchmark::State& state) {
    DataFolder folder;
    saveTwentyCreatures();
    for (auto _ : state)
        if (!Progress::get().BackUp()) state.SkipWithError("backup failed");
    state.counters["backupBytes"] =
        double(std::filesystem::file_size(folder.store->path() + ".backup"));
}
BENCHMARK(BM_BackUpTwentyCreatures)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: one raw int write, committed on its own.
void BM_SingleKeyWrite(benchmark::State& state) {
    DataFolder folder;
    int i = 0;
    for (auto _ : state)
        (void)folder.store->setInt("0pt", ++i);
}
BENCHMARK(BM_SingleKeyWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
