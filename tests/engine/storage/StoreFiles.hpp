#pragma once
// Stores on disk for the storage tests: one opened (null, with a failure, when it cannot be),
// and a file that is another program's database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.hpp"

inline std::unique_ptr<eng::KeyValueStore> openStore(const std::string& path) {
    auto store = eng::KeyValueStore::open(path);
    EXPECT_TRUE(store.ok()) << store.message();
    return store.ok() ? std::move(store).value() : nullptr;
}

// A SQLite database of someone else's at path: a table of photos, none of the store's.
inline void writeForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE photos(id INTEGER); INSERT INTO photos VALUES(1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}
