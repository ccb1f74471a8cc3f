#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "StoreFiles.hpp"
#include "TempFolder.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/KeyValueStore.hpp"

using eng::KeyValueStore;
using Outcome = KeyValueStore::Repair::Outcome;

namespace {

// The marker for a failed read keeps a missing file distinct from an empty one in the comparisons.
std::string contents(const std::string& path) {
    auto bytes = eng::files::readWhole(path);
    return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : "<absent>";
}

std::vector<std::string> namesIn(const TempFolder& dir) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir.path))
        out.push_back(e.path().filename().string());
    // A directory is listed in no set order, so the names are sorted before they are compared with
    // a fixed list.
    std::sort(out.begin(), out.end());
    return out;
}

// Big enough to span many pages, so damage to the middle of the file hits data.
void fill(KeyValueStore& store, const std::string& tag) {
    // The keys are the same on each call, so a second fill with another tag replaces all 1500
    // values, in one commit.
    auto t = store.begin();
    for (int i = 0; i < 1500; ++i)
        ASSERT_TRUE(store.setString(std::to_string(i) + "in", tag + std::string(40, 'x')).ok());
    ASSERT_TRUE(t.commit().ok());
}

void scribble(const std::string& path) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // Starts 100 bytes into the third 4096-byte page and ends within it, leaving the file's header
    // readable.
    f.seekp(4096 * 2 + 100);
    const std::string noise(3000, '\x5a');
    f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

// The first half stays as it was, header included, so the file still looks like a database at its
// start.
void truncateToHalf(const std::string& path) {
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

void replaceWithForeign(const std::string& path) {
    std::filesystem::remove(path);
    writeForeignDatabase(path);
}

// A store at path filled with "kept" values, and its backup.
void keepWithBackup(const std::string& path) {
    auto store = openStore(path);
    ASSERT_TRUE(store);
    fill(*store, "kept");
    ASSERT_TRUE(store->backUp().ok());
}

}  // namespace

TEST(StoreBackup, IsOneWholeFileOfTheCommittedStore) {
    TempFolder dir;
    const std::string path = dir.file("store.db");
    auto store = openStore(path);
    ASSERT_TRUE(store->setInt("0a", 3).ok());
    // Taken between the writes of 3 and 4, so the value found in the copy tells which state it
    // holds.
    ASSERT_TRUE(store->backUp().ok());
    ASSERT_TRUE(store->setInt("0a", 4).ok());
    {
        auto t = store->begin();
        ASSERT_TRUE(store->setInt("1a", 1).ok());
        EXPECT_FALSE(store->backUp().ok());  // it would hold the uncommitted key
    }
    // The store is still open, which is why its -shm and -wal files are there. The refused backup
    // left no file of its own.
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"store.db", "store.db-shm", "store.db-wal",
                                                      "store.db.backup"}));

    // The copy opens as a store of its own, holding what was committed when it was taken.
    auto copy = openStore(dir.file("store.db.backup"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getInt("0a"), 3);
    EXPECT_FALSE(copy->hasKey("1a"));
    EXPECT_EQ(copy->repair().outcome, Outcome::None);

    // A store in memory has no file to copy, and backing it up counts as success.
    EXPECT_TRUE(KeyValueStore::openInMemory()->backUp().ok());
}

// Taken on its own thread while this connection goes on writing, the copy is still one committed
// state, old or new, never a mixture; the store's end waits for it; a failure is told.
TEST(StoreBackup, InTheBackgroundItIsOneCommittedStateAndTheStoreWaitsForIt) {
    TempFolder dir;
    const std::string path = dir.file("store.db");
    {
        auto store = openStore(path);
        fill(*store, "old");
        ASSERT_TRUE(store->backUpInBackground().ok());
        fill(*store, "new");  // commits while the copy may still be reading
        ASSERT_TRUE(store->waitForBackup().ok());
        {
            auto t = store->begin();
            EXPECT_FALSE(store->backUpInBackground().ok());  // as backUp: not mid-transaction
        }
        ASSERT_TRUE(store->setString("last", "kept").ok());
        ASSERT_TRUE(store->backUpInBackground().ok());
    }  // the store's end waits for the copy
    // Two backups: the newest and the one before it, a generation down.
    EXPECT_EQ(namesIn(dir),
              (std::vector<std::string>{"store.db", "store.db.backup", "store.db.backup.1"}));
    {
        auto copy = openStore(dir.file("store.db.backup"));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getString("last"), "kept");
        EXPECT_EQ(copy->getString("1499in"), copy->getString("0in"));
    }

    // The first copy, checked on its own: one tag throughout.
    const std::string other = dir.file("other.db");
    auto store = openStore(other);
    fill(*store, "old");
    ASSERT_TRUE(store->backUpInBackground().ok());
    fill(*store, "new");
    ASSERT_TRUE(store->waitForBackup().ok());
    auto copy = openStore(dir.file("other.db.backup"));
    ASSERT_TRUE(copy);
    const std::string first = copy->getString("0in");
    EXPECT_TRUE(first == "old" + std::string(40, 'x') || first == "new" + std::string(40, 'x'));
    for (int i = 0; i < 1500; i += 7)
        EXPECT_EQ(copy->getString(std::to_string(i) + "in"), first) << i;

    // A folder where the copy should go: the copy cannot be put in place, and the store says so.
    auto third = openStore(dir.file("third.db"));
    ASSERT_TRUE(third->setInt("a", 1).ok());
    std::filesystem::create_directory(dir.file("third.db.backup"));
    std::filesystem::create_directory(dir.file("third.db.backup/inside"));
    ASSERT_TRUE(third->backUpInBackground().ok());
    EXPECT_FALSE(third->waitForBackup().ok());
    EXPECT_TRUE(third->waitForBackup().ok());  // told once; nothing runs now
}

TEST(StoreBackup, ADamagedStoreIsRestoredFromItsBackupOrStartsEmpty) {
    struct Damage {
        const char* name;
        void (*apply)(const std::string&);
    };
    const Damage damages[] = {
        {"corrupted", scribble}, {"truncated", truncateToHalf}, {"foreign", replaceWithForeign}};
    enum class Backup { Sound, Damaged, Absent };
    // Each of the three kinds of damage meets each of the three states of the backup, nine runs in
    // all, each in a fresh folder.
    for (const Damage& damage : damages) {
        for (Backup backup : {Backup::Sound, Backup::Damaged, Backup::Absent}) {
            SCOPED_TRACE(std::string(damage.name) + " store, backup " +
                         std::to_string(static_cast<int>(backup)));
            TempFolder dir;
            const std::string path = dir.file("store.db");
            const std::string backupPath = KeyValueStore::backupPathFor(path);
            {
                auto store = openStore(path);
                fill(*store, "kept");
                ASSERT_TRUE(store->backUp().ok());
                // Written after the backup, so a restored store must show "kept" and not "newer".
                fill(*store, "newer");  // not in the backup
            }
            if (backup == Backup::Damaged) scribble(backupPath);
            if (backup == Backup::Absent) std::filesystem::remove(backupPath);
            // Read after any damage to the backup and before the store is opened, because opening
            // may move the file aside. With no backup this is the "<absent>" marker.
            const std::string backupBytes = contents(backupPath);
            damage.apply(path);
            const std::string damagedBytes = contents(path);

            auto store = openStore(path);
            ASSERT_TRUE(store);
            // A reference into the store object, so it must not be used once store is assigned
            // again below.
            const auto& repair = store->repair();
            EXPECT_FALSE(repair.reason.empty());
            // The damaged file is kept byte for byte, whatever becomes of the store.
            EXPECT_EQ(contents(repair.damagedCopy), damagedBytes);
            if (backup == Backup::Sound) {
                EXPECT_EQ(repair.outcome, Outcome::Restored);
                EXPECT_GT(repair.backupTime, 0);
                EXPECT_EQ(store->keys().size(), 1500u);
                EXPECT_EQ(store->getString("7in"), "kept" + std::string(40, 'x'));
                EXPECT_TRUE(repair.damagedBackupCopy.empty());
                EXPECT_EQ(contents(backupPath), backupBytes);  // the backup stays as it was
            } else {
                EXPECT_EQ(repair.outcome, Outcome::StartedEmpty);
                EXPECT_TRUE(store->keys().empty());
                // A backup that could not be used is moved away too, so its name is free for the
                // next one.
                EXPECT_FALSE(eng::files::exists(backupPath));
                if (backup == Backup::Damaged) {
                    EXPECT_EQ(contents(repair.damagedBackupCopy), backupBytes);
                } else {
                    EXPECT_TRUE(repair.damagedBackupCopy.empty());
                }
            }
            // The store in use is sound and writable; a sound one reopens with nothing to report.
            ASSERT_TRUE(store->setInt("x", 1).ok());
            // The written key is read through a new connection, and its clean report shows that
            // the earlier repair is not told again.
            store = openStore(path);
            EXPECT_EQ(store->getInt("x"), 1);
            EXPECT_EQ(store->repair().outcome, Outcome::None);
        }
    }
}

TEST(StoreBackup, AMissingStoreComesBackFromItsBackupInsteadOfOverwritingIt) {
    for (bool backupSound : {true, false}) {
        SCOPED_TRACE(backupSound ? "sound backup" : "damaged backup");
        TempFolder dir;
        const std::string path = dir.file("store.db");
        const std::string backupPath = KeyValueStore::backupPathFor(path);
        keepWithBackup(path);
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path + suffix);
        if (!backupSound) scribble(backupPath);
        const std::string backupBytes = contents(backupPath);

        auto store = openStore(path);
        ASSERT_TRUE(store);
        const auto& repair = store->repair();
        EXPECT_FALSE(repair.reason.empty());
        EXPECT_TRUE(repair.damagedCopy.empty());
        if (backupSound) {
            EXPECT_EQ(repair.outcome, Outcome::Restored);
            EXPECT_EQ(store->getString("7in"), "kept" + std::string(40, 'x'));
            EXPECT_EQ(contents(backupPath), backupBytes);
        } else {
            EXPECT_EQ(repair.outcome, Outcome::StartedEmpty);
            EXPECT_TRUE(store->keys().empty());
            EXPECT_EQ(contents(repair.damagedBackupCopy), backupBytes);
        }
    }
    // A first start, with neither file, has nothing to report.
    TempFolder dir;
    auto store = openStore(dir.file("store.db"));
    EXPECT_EQ(store->repair().outcome, Outcome::None);
}

TEST(StoreBackup, OpeningDeletesCopiesThatAKillLeftUnfinished) {
    TempFolder dir;
    const std::string path = dir.file("store.db");
    // The temporary store lives to the end of this statement, so it is closed before the leftovers
    // are planted.
    ASSERT_TRUE(openStore(path)->backUp().ok());
    // The first three names belong to store.db and must be deleted, the journal of an unfinished
    // copy among them. The fourth belongs to another database in the same folder and must stay.
    for (const char* name : {"store.db.backup.tmp-12-34", "store.db.backup.tmp-12-34-journal",
                             "store.db.tmp-5-6", "notes.db.tmp-7-8"})
        ASSERT_TRUE(eng::files::writeWhole(dir.file(name), "half").ok());
    auto store = openStore(path);
    EXPECT_EQ(namesIn(dir),
              (std::vector<std::string>{"notes.db.tmp-7-8", "store.db", "store.db-shm",
                                        "store.db-wal", "store.db.backup"}));
}
