#pragma once
// A data folder of the benchmark's own under the system's temporary folder, with the record's
// store open in it; removed with everything in it when the folder goes.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Info.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "record/Progress.hpp"

namespace bench {

struct DataFolder {
    std::string path;
    std::unique_ptr<eng::KeyValueStore> store;

    explicit DataFolder(const std::string& prefix = "hatchling-bench") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        path = mkdtemp(pattern.data());
        Info::get().path = path + "/";
        store = std::move(eng::KeyValueStore::open(path + "/store.db")).value();
        Progress::get().UseStore(store.get());
    }
    ~DataFolder() {
        Progress::get().UseStore(nullptr);
        store.reset();
        std::filesystem::remove_all(path);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
};

}  // namespace bench
