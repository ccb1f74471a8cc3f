// Any store contents (a damaged or hand-edited save) loaded the way the game reads its record:
// start-up's store check, then every slot from the first while a next one exists.
//
// The input is a store, one value a line: a type letter (i, f or s), the key, a tab and the
// value, e.g. "i0a\t2", "s0an0\tBite", "f0bs3\t0.25". Lines that do not fit are left out.
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/Info.hpp"
#include "engine/core/StateStore.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "fuzz/SqlitePool.hpp"
#include "record/Progress.hpp"

namespace {

std::string dataFolder;
// One store for the whole run, emptied before each input: opening a database per input would
// cost more than the loads under test.
std::unique_ptr<eng::KeyValueStore> store;

void empty(eng::KeyValueStore& s) {
    for (const std::string& key : s.keys())
        (void)s.deleteKey(key);
}

void fill(eng::KeyValueStore& store, std::string_view text) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const size_t tab = line.find('\t');
        if (line.size() < 2 || tab == std::string_view::npos) continue;
        const std::string_view key = line.substr(1, tab - 1);
        const std::string_view value = line.substr(tab + 1);
        const char* first = value.data();
        const char* last = value.data() + value.size();
        switch (line[0]) {
            case 'i': {
                int v = 0;
                if (std::from_chars(first, last, v).ec == std::errc()) (void)store.setInt(key, v);
                break;
            }
            case 'f': {
                float v = 0;
                if (std::from_chars(first, last, v).ec == std::errc()) (void)store.setFloat(key, v);
                break;
            }
            case 's':
                (void)store.setString(key, value);
                break;
            default:
                break;
        }
    }
}

void loadSlot() {
    Progress::get().Load();
    (void)Progress::get().LoadColors();
    (void)Progress::get().LoadOtherEditorChanges();
    FUZZ_CHECK(Progress::get().abilities.size() <= size_t(Progress::maxStoredCount));
    FUZZ_CHECK(Progress::get().improvementInfos.size() <= size_t(Progress::maxStoredCount));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    // One thread, and no memory statistics: SQLite then takes no mutex per call, which is most
    // of its cost on a store in memory.
    sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    fuzz::SqlitePool::install();
    // Start-up's store check may move skin files: give it a data folder of its own.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hatchling-fuzz-record-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dataFolder = pattern;
    // The record's state lives in a session: the fuzzer keeps one for its whole run.
    static eng::StateStore::Scope session(std::make_shared<eng::StateStore>());
    Info::get().path = dataFolder + "/";
    store = eng::KeyValueStore::openInMemory();
    std::atexit([] {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataFolder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        auto transaction = store->begin();
        empty(*store);
        fill(*store, fuzz::asText(data, size));
        FUZZ_CHECK(transaction.commit().ok());
    }
    Progress::get().Clear();
    Progress::get().UseStore(store.get());
    {
        auto reads = store->begin();
        loadSlot();
        while (Progress::get().HasNextSave()) {
            const int before = Progress::get().id;
            Progress::get().GetNextCreature();
            FUZZ_CHECK(Progress::get().id == before + 1);
            loadSlot();
        }
    }
    Progress::get().UseStore(nullptr);
    // Let go of what the loads allocated: libFuzzer looks for a leak in every input that
    // allocates more than it frees, by running it again.
    Progress::get().Clear();
    Progress::get().abilities.shrink_to_fit();
    Progress::get().improvementInfos.shrink_to_fit();
    return 0;
}
