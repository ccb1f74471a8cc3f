// Saving a whole creature record and removing a slot, on a real file with synchronous=FULL.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "core/Info.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "record/Progress.hpp"

namespace {

struct DataFolder {
    std::string path;
    std::unique_ptr<eng::KeyValueStore> store;
    DataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hatchling-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        Info::path = path + "/";
        store = std::move(eng::KeyValueStore::open(path + "/store.db")).value();
        Progress::UseStore(store.get());
    }
    ~DataFolder() {
        Progress::UseStore(nullptr);
        store.reset();
        std::filesystem::remove_all(path);
    }
};

// 4 abilities and 12 parts: about 100 keys.
void typicalCreature() {
    Progress::abilities.clear();
    for (int k = 0; k < 4; ++k)
        Progress::abilities.emplace_back("Run", k);
    Progress::passiveAbility = Progress::Ability("Camouflage", 2);
    for (int k = 0; k < 9; ++k)
        Progress::bodyShape[k] = 1.0f + 0.1f * k;
    Progress::improvementInfos.clear();
    for (int k = 0; k < 12; ++k)
        Progress::improvementInfos.emplace_back("Leg", 0.3f * k, 0.1f * k, k % 2 ? 0.2f : 0.0f,
                                                15.0f * k, true, 10, false);
    Progress::points = 12;
    Progress::mission = 7;
}

const Progress::Colors colors = {eng::Color32{200, 100, 50, 255}, eng::Color32{0, 0, 0, 255}};

void BM_SaveWholeRecord(benchmark::State& state) {
    DataFolder folder;
    typicalCreature();
    Progress::id = 0;
    for (auto _ : state)
        Progress::Save(colors, 3);
    state.counters["keys"] = double(folder.store->keys().size());
}
BENCHMARK(BM_SaveWholeRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

// Removing slot 0 of 20 moves 19 records and skins down.
void BM_RemoveSlotZeroOfTwenty(benchmark::State& state) {
    DataFolder folder;
    typicalCreature();
    const std::string skin(200 * 1024, 'x');  // about the size of a 512 x 512 skin
    for (auto _ : state) {
        state.PauseTiming();
        for (int slot = 0; slot < 20; ++slot) {
            Progress::id = slot;
            Progress::Save(colors, slot);
            (void)eng::files::writeWhole(Progress::TexturePath(), skin);
        }
        state.ResumeTiming();
        Progress::RemoveCreature(0);
    }
}
BENCHMARK(BM_RemoveSlotZeroOfTwenty)->Unit(benchmark::kMillisecond)->UseRealTime();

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
