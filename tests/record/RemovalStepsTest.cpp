// A removal stopped after each of its steps that reach the disk, one run per step, and the
// recovery at the next start-up stopped the same way: whatever the step, the slots end up either
// all as before or all moved down, and every slot's skin is its own creature's.
#include "RecordFixture.hpp"
#include "StoppedChild.hpp"
#include "record/ProgressKeys.hpp"

namespace {

struct RemovalStepsTest : RecordFixture {
    // Slots 0..count-1 hold the creatures 1..count: texture choice and skin bytes tell them apart.
    void makeSlots(int count) {
        startEmpty();
        for (int slot = 0; slot < count; ++slot) {
            resetRecord();
            Progress::get().id = slot;
            Progress::get().improvementInfos.emplace_back("part", 1, 2, 3, 4, true, 0, false);
            Progress::get().Save({}, slot + 1);
            ASSERT_TRUE(eng::files::writeWhole(Progress::get().TexturePath(), skinOf(slot + 1)).ok());
        }
        Progress::get().UseStore(nullptr);
        store.reset();  // the child opens the file itself
    }

    // The creature of each slot, after checking that its skin is the same creature's.
    std::vector<int> creatures() {
        return creaturesInSlots([](int, int) {});
    }
};

struct Case {
    int slots;
    int removed;
};

}  // namespace

TEST_F(RemovalStepsTest, EveryStepOfRemovalAndRecoveryCanBeInterrupted) {
    for (Case c : {Case{4, 0}, Case{4, 2}, Case{4, 3}, Case{1, 0}}) {
        std::vector<int> before, after;
        for (int creature = 1; creature <= c.slots; ++creature) {
            before.push_back(creature);
            if (creature != c.removed + 1) after.push_back(creature);
        }
        bool sawPending = false;
        SCOPED_TRACE("removing slot " + std::to_string(c.removed) + " of " +
                     std::to_string(c.slots));
        const int removed = c.removed;
        walkStoppedRuns(
            folder, [&] { makeSlots(c.slots); }, [removed] { Progress::get().RemoveCreature(removed); },
            [] {},
            [&](bool removalFinished) {
                {
                    auto peek = std::move(eng::KeyValueStore::open(folder + "/store.db")).value();
                    sawPending |= peek->hasKey(progress_detail::pendingSkinShiftKey);
                }
                reopen();
                ASSERT_FALSE(HasFatalFailure());
                EXPECT_FALSE(store->hasKey(progress_detail::pendingSkinShiftKey));
                EXPECT_TRUE(preparedSkins().empty());
                EXPECT_EQ(litter(), std::vector<std::string>{});
                const std::vector<int> now = creatures();
                EXPECT_TRUE(now == before || now == after) << ::testing::PrintToString(now);
                if (removalFinished) {
                    EXPECT_EQ(now, after);
                }
                EXPECT_FALSE(eng::files::exists(skin(static_cast<int>(now.size()))));
            });
        if (HasFailure()) return;
        // Some runs stopped the recovery itself while it still had skins to put in place.
        EXPECT_TRUE(sawPending);
    }
}
