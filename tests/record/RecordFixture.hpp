#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Info.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "record/Progress.hpp"
#include "tests/support/Scratch.hpp"

// A data folder of its own with an open store, and the record reset to its initial values.
struct RecordFixture : ::testing::Test {
    std::string folder;
    std::unique_ptr<eng::KeyValueStore> store;

    RecordFixture() {
        folder = (hatchling::test::scratch() / "record").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Info::get().path = folder + "/";
        reopen();
        resetRecord();
    }
    ~RecordFixture() override {
        Progress::get().UseStore(nullptr);
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void reopen() {
        Progress::get().UseStore(nullptr);
        store.reset();
        auto opened = eng::KeyValueStore::open(folder + "/store.db");
        ASSERT_TRUE(opened.ok()) << opened.message();
        store = std::move(opened).value();
        Progress::get().UseStore(store.get());
    }
    // Closes the store, removes every file of the folder and opens a new store there.
    void startEmpty() {
        Progress::get().UseStore(nullptr);
        store.reset();
        for (auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove(entry.path());
        reopen();
    }
    static void resetRecord() { Progress::get().Clear(); }
    std::string skin(int slot) const { return folder + "/" + std::to_string(slot) + ".png"; }
    // The bytes the tests write as creature c's skin file.
    static std::string skinOf(int creature) { return "skin" + std::to_string(creature); }
    // The creature of each slot (its texture choice), after checking that the slot's skin file
    // is the same creature's; check(slot, creature) looks at more of the slot.
    template <class Check>
    std::vector<int> creaturesInSlots(Check check) {
        std::vector<int> out;
        for (int slot = 0; store->hasKey(std::to_string(slot) + "a"); ++slot) {
            Progress::get().id = slot;
            const int creature = Progress::get().LoadOtherEditorChanges();
            EXPECT_EQ(read(skin(slot)), skinOf(creature)) << "slot " << slot;
            check(slot, creature);
            out.push_back(creature);
        }
        return out;
    }
    std::string read(const std::string& path) const {
        auto bytes = eng::files::readWhole(path);
        return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : "<absent>";
    }
    // Files a removal keeps only while it runs: prepared skins and their half-made copies.
    std::vector<std::string> preparedSkins() const {
        std::vector<std::string> out;
        for (auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find(".shift") != std::string::npos)
                out.push_back(entry.path().filename().string());
        return out;
    }
    // Files that neither the store nor a slot needs: anything but the store, its WAL files and
    // backups, and the skins of the existing slots.
    std::vector<std::string> litter() const {
        int slots = 0;
        while (store->hasKey(std::to_string(slots) + "a"))
            ++slots;
        std::vector<std::string> out;
        for (auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            bool needed = name == "store.db" || name == "store.db-wal" || name == "store.db-shm" ||
                          name == "store.db.backup" || name == "store.db.backup.1" ||
                          name == "store.db.backup.2";
            for (int slot = 0; slot < slots && !needed; ++slot)
                needed = name == std::to_string(slot) + ".png";
            if (!needed) out.push_back(name);
        }
        return out;
    }
    // Every key of one slot: the slot number followed by a letter.
    std::vector<std::string> keysOf(int slot) const {
        std::vector<std::string> out;
        const std::string prefix = std::to_string(slot);
        for (auto& k : store->keys())
            if (k.size() > prefix.size() && k.compare(0, prefix.size(), prefix) == 0 &&
                std::isalpha(static_cast<unsigned char>(k[prefix.size()])))
                out.push_back(k);
        return out;
    }
};
