// The three generations of backups, and a store that lost its contents to an empty file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "StoreFiles.hpp"
#include "TempFolder.hpp"
#include "engine/storage/KeyValueStore.hpp"

using eng::KeyValueStore;
using Outcome = KeyValueStore::Repair::Outcome;

namespace {

std::string versionIn(const std::string& path) {
    auto store = KeyValueStore::openReadOnly(path);
    return store ? store.value()->getString("version") : "<" + store.message() + ">";
}

void damage(const std::string& path) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(5000, 'x');
}

}  // namespace

TEST(StoreGenerations, EachBackupMovesTheEarlierOnesDownAndTheOldestGoes) {
    TempFolder dir;
    const std::string path = dir.file("store.db");
    auto store = openStore(path);
    for (const char* version : {"v1", "v2", "v3", "v4"}) {
        ASSERT_TRUE(store->setString("version", version).ok());
        ASSERT_TRUE(store->backUp().ok());
    }
    EXPECT_EQ(versionIn(KeyValueStore::backupPathFor(path)), "v4");
    EXPECT_EQ(versionIn(KeyValueStore::backupPathFor(path, 1)), "v3");
    EXPECT_EQ(versionIn(KeyValueStore::backupPathFor(path, 2)), "v2");
    EXPECT_FALSE(std::filesystem::exists(path + ".backup.3"));
}

// Restoring takes the newest generation that can be used; the ones that cannot are set aside.
TEST(StoreGenerations, ADamagedNewestBackupFallsBackToAnOlderGeneration) {
    TempFolder dir;
    const std::string path = dir.file("store.db");
    {
        auto store = openStore(path);
        for (const char* version : {"v1", "v2", "v3"}) {
            ASSERT_TRUE(store->setString("version", version).ok());
            ASSERT_TRUE(store->backUp().ok());
        }
    }
    for (const char* suffix : {"-wal", "-shm"})
        std::filesystem::remove(path + suffix);
    damage(path);
    damage(KeyValueStore::backupPathFor(path));
    auto store = openStore(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->repair().outcome, Outcome::Restored);
    EXPECT_EQ(store->repair().backupGeneration, 1);
    EXPECT_FALSE(store->repair().damagedBackupCopy.empty());
    EXPECT_EQ(store->getString("version"), "v2");
}

// A file that holds no store where a store was kept (it has backups) lost the store: it is set
// aside and the backup restored, as for damage, instead of starting empty and then backing the
// empty store up over the good copy. Without a backup, such a file is simply a new store.
TEST(StoreGenerations, AnEmptyFileBesideABackupIsRestoredLikeADamagedOne) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"a file of no bytes", [](const std::string& p) { std::ofstream(p).flush(); }},
        {"a database with no table",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string path = dir.file("store.db");
        {
            auto store = openStore(path);
            ASSERT_TRUE(store->setString("version", "kept").ok());
            ASSERT_TRUE(store->backUp().ok());
        }
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path + suffix);
        c.make(path);
        auto store = openStore(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->repair().outcome, Outcome::Restored);
        EXPECT_EQ(store->getString("version"), "kept");
        EXPECT_TRUE(std::filesystem::exists(store->repair().damagedCopy));

        TempFolder fresh;
        c.make(fresh.file("store.db"));
        auto made = openStore(fresh.file("store.db"));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->repair().outcome, Outcome::None);
    }
}
