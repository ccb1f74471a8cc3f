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
        Progress::get().UseStore(nullptr);
        store.reset();
        for (auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove(entry.path());
        reopen();
        for (int slot = 0; slot < count; ++slot) {
            resetRecord();
            Progress::get().id = slot;
            Progress::get().improvementInfos.emplace_back("part", 1, 2, 3, 4, true, 0, false);
            Progress::get().Save({}, slot + 1);
            ASSERT_TRUE(eng::files::writeWhole(Progress::get().TexturePath(),
                                               "skin" + std::to_string(slot + 1))
                            .ok());
        }
        Progress::get().UseStore(nullptr);
        store.reset();  // the child opens the file itself
    }

    // The creature of each slot, after checking that its skin is the same creature's.
    std::vector<int> creatures() {
        std::vector<int> out;
        for (int slot = 0; store->hasKey(std::to_string(slot) + "a"); ++slot) {
            Progress::get().id = slot;
            const int creature = Progress::get().LoadOtherEditorChanges();
            EXPECT_EQ(read(skin(slot)), "skin" + std::to_string(creature)) << "slot " << slot;
            out.push_back(creature);
        }
        return out;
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
        bool removalFinished = false;
        bool sawPending = false;
        for (int removalStep = 1; !removalFinished; ++removalStep) {
            bool recoveryFinished = false;
            for (int recoveryStep = 1; !recoveryFinished; ++recoveryStep) {
                SCOPED_TRACE("removing slot " + std::to_string(c.removed) + " of " +
                             std::to_string(c.slots) + ", stopped at step " +
                             std::to_string(removalStep) + " then at recovery step " +
                             std::to_string(recoveryStep));
                makeSlots(c.slots);
                ASSERT_FALSE(HasFatalFailure());
                const int removed = c.removed;
                removalFinished = !runStoppedAt(
                    folder, removalStep, [removed] { Progress::get().RemoveCreature(removed); });
                // The next start-up, stopped too, and then one that runs to the end.
                recoveryFinished = !runStoppedAt(folder, recoveryStep, [] {});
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
                if (HasFailure()) return;
            }
        }
        // Some runs stopped the recovery itself while it still had skins to put in place.
        EXPECT_TRUE(sawPending);
    }
}
