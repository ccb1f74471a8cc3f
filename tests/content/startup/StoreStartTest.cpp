// Start-up with a store in trouble, as the game meets it: an empty file beside a good backup, a
// store that cannot be opened at all, and a record full of absurd numbers, through the services
// and through the real executable.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "content/game/StarterCreature.hpp"
#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "engine/storage/Files.hpp"
#include "record/Progress.hpp"
#include "tests/support/Commands.hpp"
#include "tests/support/Scratch.hpp"

namespace fs = std::filesystem;

namespace {

struct StoreStartTest : ::testing::Test {
    fs::path dir;
    eng::AppConfig config = content::gameConfig();

    StoreStartTest() {
        dir = hatchling::test::scratch();
        config.dataDir = (dir / "data").string();
        fs::create_directories(config.dataDir);
    }
    ~StoreStartTest() override {
        Progress::get().UseStore(nullptr);
        Progress::get().Clear();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string data(const std::string& name) const { return config.dataDir + "/" + name; }
    std::string read(const std::string& name) const {
        auto bytes = eng::files::readWhole(data(name));
        return bytes ? std::string(bytes.value().begin(), bytes.value().end()) : "<absent>";
    }
    // The data folder's names, the log's included.
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (auto& e : fs::directory_iterator(config.dataDir))
            out.insert(e.path().filename().string());
        return out;
    }
    // n creatures with their skins, and a backup of them, as a run of the game leaves them.
    void makeCreatures(int n) {
        content::GameServices services(config, true);
        for (int slot = 0; slot < n; ++slot) {
            Progress::get().id = slot;
            ASSERT_TRUE(content::ensureStarterCreature());
            Progress::get().points = 10 + slot;
            Progress::get().Save({}, 0);
        }
        ASSERT_TRUE(Progress::get().BackUp());
    }
    static int slotsIn(eng::KeyValueStore& s) {
        int n = 0;
        while (s.hasKey(std::to_string(n) + "a"))
            ++n;
        return n;
    }
    // Runs the game; its output, and whether it ended well.
    bool run(const std::string& args, std::string& output) const {
        const hatchling::test::CommandRun run = hatchling::test::runCommand(
            hatchling::test::executable("hatchling") + " --headless --seed 3 --data-dir " +
            config.dataDir + " " + args);
        output += run.output;
        return run.exitCode == 0;
    }
};

}  // namespace

// A power cut or an outside tool can leave an empty file where the store was: its creatures are
// in the backup, which start-up restores, says so, and keeps (the backup is not replaced by the
// empty store).
TEST_F(StoreStartTest, AnEmptyStoreBesideABackupIsRestoredAndTheBackupKept) {
    makeCreatures(3);
    const std::string skin2 = read("2.png");
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(data(std::string("store.db") + suffix));
    { std::ofstream(data("store.db")).flush(); }  // 0 bytes
    {
        content::GameServices services(config, true);
        EXPECT_EQ(slotsIn(services.store()), 3);
        EXPECT_NE(services.storeNotice().find("restored, with 3 creatures"), std::string::npos)
            << services.storeNotice();
        EXPECT_EQ(services.store().getInt("2pt"), 12);
    }
    EXPECT_EQ(read("2.png"), skin2);
    // Said while the store was opened, before the log knew it could have a file: kept for it.
    EXPECT_NE(read(config.logName + ".log").find("restored " + data("store.db")),
              std::string::npos);
    auto backup =
        eng::KeyValueStore::openReadOnly(data("store.db.backup"), config.storeApplicationId);
    ASSERT_TRUE(backup.ok()) << backup.message();
    EXPECT_EQ(slotsIn(*backup.value()), 3);
}

// A store that holds fewer creatures than its backup, without removals to account for it, does
// not replace the backup; the player is told.
TEST_F(StoreStartTest, AStoreThatLostCreaturesDoesNotReplaceItsBackup) {
    makeCreatures(3);
    {
        auto opened = eng::KeyValueStore::open(data("store.db"), config.storeApplicationId);
        ASSERT_TRUE(opened.ok());
        auto& s = *opened.value();
        for (const std::string& k : s.keysWithPrefix("2"))
            ASSERT_TRUE(s.deleteKey(k).ok());
    }
    {
        content::GameServices services(config, true);
        EXPECT_EQ(slotsIn(services.store()), 2);
        EXPECT_NE(services.storeNotice().find("its last copy holds 3"), std::string::npos)
            << services.storeNotice();
    }
    auto backup =
        eng::KeyValueStore::openReadOnly(data("store.db.backup"), config.storeApplicationId);
    ASSERT_TRUE(backup.ok());
    EXPECT_EQ(slotsIn(*backup.value()), 3);
}

// A store that cannot be opened (here a folder in its place) makes a read-only run: the player is
// told why, the game plays on a store in memory, and nothing in the data folder changes, not even
// under the editor or a stage, which make a starter creature with a skin, nor by the log.
TEST_F(StoreStartTest, AnUnusableStoreMakesARunThatWritesNothingInTheDataFolder) {
    fs::create_directory(data("store.db"));
    ASSERT_TRUE(eng::files::writeWhole(data("0.png"), std::string_view("the real skin")).ok());
    const std::set<std::string> before = names();
    {
        content::GameServices services(config, true);
        EXPECT_TRUE(services.store().inMemory());
        EXPECT_NE(services.storeNotice().find("will not be kept"), std::string::npos);
        EXPECT_NE(services.storeNotice().find("unable to open"), std::string::npos)
            << services.storeNotice();
        Progress::get().id = 0;
        EXPECT_TRUE(content::ensureStarterCreature());
        EXPECT_TRUE(eng::files::exists(Progress::get().TexturePath()));  // the run's own skin
        EXPECT_NE(Progress::get().TexturePath(), data("0.png"));
    }
    for (const char* args : {"--editor --frames 20", "--stage 3 --frames 20", "--frames 20"}) {
        std::string output;
        EXPECT_TRUE(run(args, output)) << args << "\n" << output;
        EXPECT_EQ(read("0.png"), "the real skin") << args;
        EXPECT_EQ(names(), before) << args;
    }
}

// Every number of a record at the edge of its type or beyond sense, in each scene that reads
// it: the game runs without a fault (the sanitizer build aborts on overflow) and keeps going.
TEST_F(StoreStartTest, AbsurdStoredNumbersRunInEveryScene) {
    struct Row {
        int number;
        double real;
    };
    // (A NaN cannot be stored: SQLite keeps it as NULL, which the table refuses.)
    const Row rows[] = {{INT_MAX, 1.0e308}, {INT_MIN, INFINITY}, {-1, -3.0e38}, {1 << 30, 3.0e38}};
    for (const Row& row : rows) {
        SCOPED_TRACE("int " + std::to_string(row.number) + ", float " + std::to_string(row.real));
        for (const auto& e : fs::directory_iterator(config.dataDir))
            fs::remove_all(e.path());
        makeCreatures(2);
        // Straight into the file, as damage or an outside tool would: the store's own setters
        // refuse a NaN.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(data("store.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* ints = nullptr;
        sqlite3_prepare_v2(db,
                           "UPDATE kv SET value = ?1 WHERE type = 1 AND key GLOB '[0-9]*' "
                           "AND key NOT GLOB '[0-9]a'",
                           -1, &ints, nullptr);
        sqlite3_bind_int(ints, 1, row.number);
        EXPECT_EQ(sqlite3_step(ints), SQLITE_DONE);
        sqlite3_finalize(ints);
        sqlite3_stmt* floats = nullptr;
        sqlite3_prepare_v2(db, "UPDATE kv SET value = ?1 WHERE type = 2", -1, &floats, nullptr);
        sqlite3_bind_double(floats, 1, row.real);
        EXPECT_EQ(sqlite3_step(floats), SQLITE_DONE);
        sqlite3_finalize(floats);
        // The list counts too, in a second slot, so each kind of number meets each scene.
        const std::string count =
            "UPDATE kv SET value = " + std::to_string(row.number) + " WHERE key IN ('1a', '1i')";
        EXPECT_EQ(sqlite3_exec(db, count.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        for (const char* args : {"--editor --frames 30", "--stage 1 --frames 30", "--frames 30",
                                 "--autoplay --frames 60"}) {
            std::string output;
            EXPECT_TRUE(run(args, output)) << args << "\n" << output;
            EXPECT_EQ(output.find("runtime error"), std::string::npos) << args << "\n" << output;
            EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << args << "\n" << output;
        }
    }
}
