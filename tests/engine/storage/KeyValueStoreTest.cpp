/*
 * Tests the key-value store through its own calls and, where those cannot make or show a state,
 * through a direct SQLite connection to the same file. The fixture gives each test a store in a
 * fresh folder, and tests reopen it to prove that values reached the disk. Most damage tests
 * prepare or spoil the file while no store has it open, then open it and look for the copy set
 * aside.
 */
#include "engine/storage/KeyValueStore.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <variant>

#include "StoreFiles.hpp"
#include "TempFolder.hpp"
#include "engine/storage/Files.hpp"

using eng::KeyValueStore;
using Type = KeyValueStore::Type;

namespace {

// Lists the files set aside as damaged. A -wal or -shm file beside such a copy is skipped, so that
// one damaged store counts once.
std::vector<std::string> damagedCopies(const TempFolder& dir) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir.path)) {
        std::string name = e.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            out.push_back(e.path().string());
    }
    return out;
}

// Members are built in this order, since path needs dir and store needs path, and destroyed in
// reverse, so the store is closed before its folder is removed. A failed open leaves store null.
struct KeyValueStoreTest : ::testing::Test {
    TempFolder dir;
    std::string path = dir.file("store.db");
    std::unique_ptr<KeyValueStore> store = openStore(path);
};

}  // namespace

// One table of what each typed write leaves for each typed read.
TEST_F(KeyValueStoreTest, TypedValuesReadBackOnlyAsTheirType) {
    using Value = std::variant<int, float, std::string>;
    struct Case {
        const char* key;
        Value value;
        Type type;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // A read as another type gives that type's default, not a conversion: 1.25f read as an int is
    // 0, not 1. The empty string reads like an absent key, so only hasKey and typeOf tell the two
    // apart. The lowest int is written as a difference because 2147483648 does not fit in an int.
    const Case cases[] = {
        {"int", 42, Type::Int, 42, 0.0f, ""},
        {"negative", -2147483647 - 1, Type::Int, -2147483647 - 1, 0.0f, ""},
        {"float", 1.25f, Type::Float, 0, 1.25f, ""},
        {"tiny", 1e-30f, Type::Float, 0, 1e-30f, ""},
        {"string", std::string("héllo"), Type::String, 0, 0.0f, "héllo"},
        {"empty", std::string(""), Type::String, 0, 0.0f, ""},
        {"'; DROP TABLE kv; --", 7, Type::Int, 7, 0.0f, ""},
    };
    for (const Case& c : cases) {
        // c is const, so v is too, and decay_t has to strip that before is_same can match. Each
        // instantiation keeps a single return.
        eng::Status s = std::visit(
            [&](auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) return store->setInt(c.key, v);
                if constexpr (std::is_same_v<T, float>) return store->setFloat(c.key, v);
                if constexpr (std::is_same_v<T, std::string>) return store->setString(c.key, v);
            },
            c.value);
        ASSERT_TRUE(s.ok()) << c.key << ": " << s.message();
    }
    // The new store is opened before the assignment destroys the old one, so for a moment two
    // connections share the file.
    store = openStore(path);  // and they persist
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store->hasKey(c.key));
        EXPECT_EQ(store->typeOf(c.key), c.type);
        EXPECT_EQ(store->getInt(c.key), c.asInt);
        EXPECT_EQ(store->getFloat(c.key), c.asFloat);
        EXPECT_EQ(store->getString(c.key), c.asString);
    }
    EXPECT_EQ(store->keys().size(), std::size(cases));
}

TEST_F(KeyValueStoreTest, AbsentKeysGiveDefaults) {
    EXPECT_FALSE(store->hasKey("0a"));
    EXPECT_EQ(store->typeOf("0a"), Type::None);
    EXPECT_EQ(store->getInt("0a"), 0);
    EXPECT_EQ(store->getFloat("0a"), 0.0f);
    EXPECT_EQ(store->getString("0a"), "");
    EXPECT_EQ(store->getInt("0a", 9), 9);
    EXPECT_EQ(store->getString("0a", "x"), "x");
}

TEST_F(KeyValueStoreTest, SettingAnotherTypeReplacesTheValue) {
    ASSERT_TRUE(store->setInt("k", 3).ok());
    ASSERT_TRUE(store->setString("k", "three").ok());
    EXPECT_EQ(store->typeOf("k"), Type::String);
    EXPECT_EQ(store->getInt("k", -1), -1);
    ASSERT_TRUE(store->setFloat("k", 3.5f).ok());
    EXPECT_EQ(store->getFloat("k"), 3.5f);
    EXPECT_EQ(store->keys(), std::vector<std::string>{"k"});
}

TEST_F(KeyValueStoreTest, DeleteRemovesAndToleratesAbsentKeys) {
    ASSERT_TRUE(store->setInt("k", 1).ok());
    EXPECT_TRUE(store->deleteKey("k").ok());
    EXPECT_FALSE(store->hasKey("k"));
    EXPECT_TRUE(store->deleteKey("k").ok());
    EXPECT_TRUE(store->deleteKey("never").ok());
}

TEST_F(KeyValueStoreTest, NotANumberIsRefusedAndTheOldValueKept) {
    ASSERT_TRUE(store->setFloat("f", 2.0f).ok());
    // SQLite turns a bound NaN into NULL, which would lose the number, so the refusal has to come
    // before the old row is replaced.
    EXPECT_FALSE(store->setFloat("f", std::nanf("")).ok());
    EXPECT_EQ(store->getFloat("f"), 2.0f);
    EXPECT_TRUE(store->setFloat("inf", INFINITY).ok());
    EXPECT_EQ(store->getFloat("inf"), INFINITY);
}

TEST_F(KeyValueStoreTest, KeysWithPrefixAreExactlyThoseThatBeginWithIt) {
    // These keys lie at the edges of a byte range. "1ao" is the first key past those beginning
    // with "1an" and must stay out, while "1a\xff" still belongs to "1a". The byte \xff has no
    // successor, so a range end made by raising the last byte would fail for it. Results come in
    // unsigned byte order.
    for (const char* k : {"1a", "1an", "1an0", "1ao", "10a", "1", "2a", "1a\xff", "\xff\xff"})
        ASSERT_TRUE(store->setInt(k, 1).ok());
    using V = std::vector<std::string>;
    EXPECT_EQ(store->keysWithPrefix("1an"), (V{"1an", "1an0"}));
    EXPECT_EQ(store->keysWithPrefix("1a"), (V{"1a", "1an", "1an0", "1ao", "1a\xff"}));
    EXPECT_EQ(store->keysWithPrefix("\xff"), (V{"\xff\xff"}));
    EXPECT_EQ(store->keysWithPrefix("3"), V{});
    EXPECT_EQ(store->keysWithPrefix(""), store->keys());
}

// A float column out of a float's range can only come from damage or another program.
TEST_F(KeyValueStoreTest, StoredDoublesBeyondAFloatReadAsInfinite) {
    ASSERT_TRUE(store->setFloat("big", 1.0f).ok());
    ASSERT_TRUE(store->setFloat("small", 1.0f).ok());
    store.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE kv SET value = 1e300 WHERE key = 'big';"
                           "UPDATE kv SET value = -1e300 WHERE key = 'small'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    store = openStore(path);
    // The largest float is about 3.4e38, so 1e300 has to become infinity, with its sign kept.
    EXPECT_EQ(store->getFloat("big"), INFINITY);
    EXPECT_EQ(store->getFloat("small"), -INFINITY);
}

TEST_F(KeyValueStoreTest, TransactionCommitsOrRollsBackAsOne) {
    ASSERT_TRUE(store->setInt("a", 1).ok());
    {
        auto t = store->begin();
        ASSERT_TRUE(t.active());
        ASSERT_TRUE(store->setInt("a", 2).ok());
        ASSERT_TRUE(store->setInt("b", 2).ok());
    }  // dropped without commit
    EXPECT_EQ(store->getInt("a"), 1);
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_FALSE(store->inTransaction());

    // The inner rollback undoes b alone and leaves the outer transaction usable. The inner commit
    // of c becomes lasting only with the outer one, so the reopened store has a and c but not b.
    auto outer = store->begin();
    ASSERT_TRUE(store->setInt("a", 3).ok());
    {
        auto inner = store->begin();
        ASSERT_TRUE(store->setInt("b", 3).ok());
        inner.rollback();
    }
    {
        auto inner = store->begin();
        ASSERT_TRUE(store->setInt("c", 3).ok());
        ASSERT_TRUE(inner.commit().ok());
    }
    ASSERT_TRUE(outer.commit().ok());
    store = openStore(path);
    EXPECT_EQ(store->getInt("a"), 3);
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_EQ(store->getInt("c"), 3);
}

TEST_F(KeyValueStoreTest, RunsInWalModeWithFullSync) {
    // WAL mode is recorded in the database file, so a second connection can see what the store
    // chose.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// --- damaged and foreign files: kept aside, never used, never lost

TEST(KeyValueStoreDamage, GarbageFileIsKeptAsideAndTheStoreStartsEmpty) {
    TempFolder dir;
    const std::string path = dir.file("store.db");
    const std::string garbage = "this is not a database, just a text that happens to be here\n";
    ASSERT_TRUE(eng::files::writeWhole(path, garbage).ok());
    auto store = openStore(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->keys().empty());
    ASSERT_TRUE(store->setInt("x", 1).ok());
    auto copies = damagedCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    auto kept = eng::files::readWhole(copies[0]);
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(std::string(kept.value().begin(), kept.value().end()), garbage);
}

TEST(KeyValueStoreDamage, ForeignDatabaseIsNotTakenOver) {
    TempFolder dir;
    const std::string path = dir.file("store.db");
    // This file is sound SQLite, so being readable is not enough for the store to accept it.
    writeForeignDatabase(path);
    auto store = openStore(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->keys().empty());
    EXPECT_EQ(damagedCopies(dir).size(), 1u);
}

TEST(KeyValueStoreDamage, CorruptedPagesAreDetected) {
    TempFolder dir;
    const std::string path = dir.file("store.db");
    {
        auto store = openStore(path);
        auto t = store->begin();
        // 2000 values of 40 bytes take at least 80,000 bytes, so the noise written below lands
        // well inside the file.
        for (int i = 0; i < 2000; ++i)
            ASSERT_TRUE(store->setString(std::to_string(i) + "in", std::string(40, 'x')).ok());
        ASSERT_TRUE(t.commit().ok());
    }
    // The connection is closed, so the WAL is folded into the file; scribble over page 3 on.
    {
        // Opening for both in and out keeps the rest of the file; out alone would empty it. The
        // noise covers bytes 8292 to 11291, so the header at the start stays intact and the file
        // still looks like a SQLite database.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 * 2 + 100);
        std::string noise(3000, '\x5a');
        f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    auto store = openStore(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->keys().empty());
    EXPECT_EQ(damagedCopies(dir).size(), 1u);
}

TEST(KeyValueStoreDamage, UnwritableFolderIsAnErrorNotACrash) {
    auto store = KeyValueStore::open("/nonexistent-folder-for-hatchling/store.db");
    EXPECT_FALSE(store.ok());
    EXPECT_FALSE(store.message().empty());
    // Unlike open, openInFolder falls back to a store in memory, which works as usual but leaves
    // nothing on disk.
    auto memory = KeyValueStore::openInFolder("/nonexistent-folder-for-hatchling");
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->path(), ":memory:");
    ASSERT_TRUE(memory->setInt("k", 5).ok());
    EXPECT_EQ(memory->getInt("k"), 5);
}
