// A save of a record with its skin stopped after each of its steps that reach the disk, one run
// per step, and the recovery at the next start-up stopped the same way: whatever the step, the
// slot ends up with the old record and skin or with the new ones, and nothing is left over.
#include "RecordFixture.hpp"
#include "StoppedChild.hpp"
#include "record/ProgressKeys.hpp"

namespace {

int partsOf(int creature) {
    return creature % 3 + 1;
}

// Creature c has c % 3 + 1 parts, its texture choice is c and its skin file says "skin<c>".
void fillCreature(int creature) {
    RecordFixture::resetRecord();
    for (int k = 0; k < partsOf(creature); ++k)
        Progress::get().improvementInfos.emplace_back("part", 1, 2, 3, 4, true, 0, false);
}

struct SkinSaveStepsTest : RecordFixture {
    // Slots 0..count-1 hold the creatures 1..count.
    void makeSlots(int count) {
        startEmpty();
        for (int slot = 0; slot < count; ++slot) {
            fillCreature(slot + 1);
            Progress::get().id = slot;
            Progress::get().Save({}, slot + 1);
            ASSERT_TRUE(
                eng::files::writeWhole(Progress::get().TexturePath(), skinOf(slot + 1)).ok());
        }
        Progress::get().UseStore(nullptr);
        store.reset();  // the child opens the file itself
    }

    // The creature of each slot, after checking that its skin and its part keys are its own.
    std::vector<int> creatures() {
        return creaturesInSlots([this](int slot, int creature) {
            Progress::get().LoadImprovements();
            EXPECT_EQ(Progress::get().improvementInfos.size(), size_t(partsOf(creature)));
            EXPECT_FALSE(
                store->hasKey(std::to_string(slot) + "in" + std::to_string(partsOf(creature))))
                << "slot " << slot << " keeps a part beyond its count";
        });
    }
};

struct Case {
    int slots;
    int saved;
};

}  // namespace

TEST_F(SkinSaveStepsTest, EveryStepOfTheSaveAndOfItsRecoveryCanBeInterrupted) {
    constexpr int creature = 8;  // two parts, where creature 2 of slot 1 had three
    for (Case c : {Case{3, 1}, Case{3, 3}, Case{0, 0}}) {
        std::vector<int> before;
        for (int k = 1; k <= c.slots; ++k)
            before.push_back(k);
        std::vector<int> after = before;
        if (c.saved < c.slots)
            after[c.saved] = creature;
        else
            after.push_back(creature);
        bool sawPending = false;
        SCOPED_TRACE("saving slot " + std::to_string(c.saved) + " of " + std::to_string(c.slots));
        const int saved = c.saved;
        walkStoppedRuns(
            folder, [&] { makeSlots(c.slots); },
            [saved] {
                fillCreature(creature);
                Progress::get().id = saved;
                const std::string bytes = RecordFixture::skinOf(creature);
                Progress::get().SaveWithSkin(
                    {}, creature,
                    std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
            },
            [&] {
                auto peek = std::move(eng::KeyValueStore::open(folder + "/store.db")).value();
                const int save = peek->getInt(progress_detail::skinSaveKey);
                sawPending |= eng::files::exists(progress_detail::newSkinPath(saved, save));
            },
            [&](bool saveFinished) {
                reopen();
                ASSERT_FALSE(HasFatalFailure());
                EXPECT_EQ(litter(), std::vector<std::string>{});
                const std::vector<int> now = creatures();
                EXPECT_TRUE(now == before || now == after) << ::testing::PrintToString(now);
                if (saveFinished) {
                    EXPECT_EQ(now, after);
                }
            });
        if (HasFailure()) return;
        // Some runs left a committed save whose skin was still to be put in place.
        EXPECT_TRUE(sawPending);
    }
}
