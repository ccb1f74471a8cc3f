// A full or failing disk at every step of each save: the N-th write, flush, rename or SQLite write
// or sync fails (with ENOSPC or EIO), for every N the save has. Whatever the step, once the next
// start-up has run the slot holds the old creature or the new one with its own skin, and a save
// that kept the old one said it failed. (The crash tests prove kills; this proves failures that
// return.)
#include <cerrno>

#include "RecordFixture.hpp"
#include "engine/storage/IoFaults.hpp"
#include "record/ProgressKeys.hpp"

namespace faults = eng::io_faults;

namespace {

std::span<const uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

struct DiskFaultWalkTest : RecordFixture {
    DiskFaultWalkTest() { faults::installInSqlite(); }
    ~DiskFaultWalkTest() override { faults::disarm(); }

    // Slots 0..count-1 hold the creatures 1..count (the creature is its texture choice), each
    // with its skin, and a backup of them.
    void makeSlots(int count) {
        startEmpty();
        for (int slot = 0; slot < count; ++slot) {
            resetRecord();
            Progress::get().id = slot;
            Progress::get().points = slot + 1;
            Progress::get().improvementInfos.assign(size_t(slot + 1),
                                                    {"part", 1, 2, 0, 0, true, 0, false});
            ASSERT_TRUE(Progress::get().SaveWithSkin({}, slot + 1, bytes(skinOf(slot + 1))));
        }
        ASSERT_TRUE(Progress::get().BackUp());
    }
    // The next start: the store opened again, what was interrupted finished.
    void restart() {
        faults::disarm();
        reopen();
    }
    // The creature of each slot, after checking that its skin and points are its own.
    std::vector<int> creatures() {
        const std::vector<int> out = creaturesInSlots([](int slot, int creature) {
            Progress::get().Load();
            EXPECT_EQ(Progress::get().points, creature) << "slot " << slot;
        });
        EXPECT_EQ(litter(), std::vector<std::string>{});
        return out;
    }
    // Runs change once to count its steps, then once per step with that step failing; check
    // looks at the outcome after the next start. prepare runs before each change, unfailed.
    template <class Change, class Check>
    void walk(
        int slots, Change change, Check check, void (*prepare)() = [] {}) {
        makeSlots(slots);
        prepare();
        faults::arm(0, 0);
        change();
        const int steps = faults::disarm();
        ASSERT_GT(steps, 3);
        RecordProperty("steps", steps);
        for (int n = 1; n <= steps; ++n) {
            SCOPED_TRACE("step " + std::to_string(n) + " of " + std::to_string(steps));
            makeSlots(slots);
            prepare();
            faults::arm(n, n % 2 ? ENOSPC : EIO);
            const bool reported = change();
            EXPECT_TRUE(faults::fired());
            restart();
            check(reported);
            if (HasFailure()) return;
        }
    }
};

}  // namespace

// The editor's finish: the record with its skin, then the backup in the background.
TEST_F(DiskFaultWalkTest, FinishLeavesTheOldCreatureOrTheNewOneAndSaysWhenItFailed) {
    walk(
        2,
        [] {
            Progress::get().id = 1;
            Progress::get().points = 9;
            Progress::get().improvementInfos.assign(4, {"part", 1, 2, 0, 0, true, 0, false});
            const bool saved = Progress::get().SaveWithSkin({}, 9, bytes(RecordFixture::skinOf(9)));
            if (saved) Progress::get().BackUpInBackground();
            (void)Progress::get().store().waitForBackup();
            return saved;
        },
        [this](bool saved) {
            const std::vector<int> now = creatures();
            EXPECT_TRUE(now == (std::vector<int>{1, 2}) || now == (std::vector<int>{1, 9}));
            if (saved) {
                EXPECT_EQ(now, (std::vector<int>{1, 9}));
            }
        });
}

TEST_F(DiskFaultWalkTest, RemovalLeavesAllSlotsOrTheSlotsClosedUpAndSaysWhenItFailed) {
    walk(
        3, [] { return Progress::get().RemoveCreature(1); },
        [this](bool removed) {
            const std::vector<int> now = creatures();
            EXPECT_TRUE(now == (std::vector<int>{1, 2, 3}) || now == (std::vector<int>{1, 3}));
            if (removed) {
                EXPECT_EQ(now, (std::vector<int>{1, 3}));
            }
        });
}

// A backup that fails keeps the copies there were: the newest is the last good one or the new
// one, whole, and it says so when it kept the old one.
TEST_F(DiskFaultWalkTest, ABackupLeavesTheOldCopyOrTheNewOneWhole) {
    walk(
        2, [] { return Progress::get().BackUp(); },
        [this](bool backedUp) {
            EXPECT_EQ(store->getInt("0c0"), 7);
            auto newest = store->openBackup();
            ASSERT_TRUE(newest.ok()) << newest.message();
            const int colour = newest.value()->getInt("0c0");
            EXPECT_TRUE(colour == 0xffffff || colour == 7)
                << colour;  // white, as saved, or the new one
            if (backedUp) {
                EXPECT_EQ(colour, 7);
            }
            // The generation before it, when there is one by now, is whole too.
            if (eng::files::exists(eng::KeyValueStore::backupPathFor(store->path(), 1))) {
                EXPECT_TRUE(store->openBackup(1).ok());
            }
        },
        [] { ASSERT_TRUE(Progress::get().store().setInt("0c0", 7).ok()); });
}
