/*
 * Checks how a creature goes from the shared Progress object to the keys of its slot and back, and
 * how removing a slot keeps records and skin files together. makeCreature derives a record from a
 * serial, a save writes it under the slot number in id, and expectCreature compares what a later
 * load brings back. The object keeps its values between steps, so id has to be right before a save
 * or load, and memory is cleared or overwritten first where leftovers could pass for loaded data.
 * The start-up tests build an interrupted state by hand and reopen the store over it.
 */
#include "record/Progress.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "RecordFixture.hpp"
#include "record/ProgressKeys.hpp"

namespace {

using Info_ = Progress::ImprovementInfo;

// A creature whose every value tells its serial apart from any other's.
void makeCreature(int serial, int abilityCount, int partCount) {
    // The record still holds the previous creature and emplace_back only appends, so both lists
    // are emptied before they are filled.
    Progress::get().abilities.clear();
    for (int k = 0; k < abilityCount; ++k)
        Progress::get().abilities.emplace_back(
            "ability" + std::to_string(serial) + "_" + std::to_string(k), k);
    Progress::get().passiveAbility =
        Progress::Ability("passive" + std::to_string(serial), serial % 5);
    // Steps of 0.125 are exact in a float, so the checks can compare with EXPECT_EQ. Serial 3
    // gives 3.0, 3.125 and so on up to 4.0 at index 8.
    for (int k = 0; k < Engine::bonesInSkieleton; ++k)
        Progress::get().bodyShape[k] = static_cast<float>(serial) + 0.125f * static_cast<float>(k);
    Progress::get().foodType = serial % 2;
    Progress::get().improvementInfos.clear();
    // The parts mix zero and non-zero values because a zero height or rotation has no key. Part 0
    // has neither, part 1 has height 0.75 and rotation 30, part 2 has only rotation 60. The size
    // of 7 is there to show that it does not come back from the store.
    for (int k = 0; k < partCount; ++k)
        Progress::get().improvementInfos.emplace_back(
            "part" + std::to_string(serial), 0.5f * k, -0.25f * k, k % 2 ? 0.75f : 0.0f,
            k % 3 ? 30.0f * k : 0.0f, k % 2 == 0, 7, k % 3 == 0);
    Progress::get().points = 10 + serial;
    Progress::get().mission = serial;
}

Progress::Colors colorsOf(int serial) {
    // Alpha is 255 because colours load opaque, so the result can be compared directly with what
    // was saved. The cast to uint8_t keeps serials apart only below 256.
    return {eng::Color32{uint8_t(serial), 2, 3, 255}, eng::Color32{4, uint8_t(serial), 6, 255}};
}

// The whole record of the current slot matches the creature of this serial.
void expectCreature(int serial, int abilityCount, int partCount) {
    // The caller has to set id and call Load first; the counts are the ones given to makeCreature.
    // A failed ASSERT below leaves only this function, so the calling test runs on.
    SCOPED_TRACE("creature " + std::to_string(serial));
    // The sizes are asserted, not just expected, because the loops below index the lists up to
    // these counts.
    ASSERT_EQ(Progress::get().abilities.size(), size_t(abilityCount));
    for (int k = 0; k < abilityCount; ++k) {
        EXPECT_EQ(Progress::get().abilities[k].name,
                  "ability" + std::to_string(serial) + "_" + std::to_string(k));
        EXPECT_EQ(Progress::get().abilities[k].level, k);
    }
    EXPECT_EQ(Progress::get().passiveAbility.name, "passive" + std::to_string(serial));
    EXPECT_EQ(Progress::get().bodyShape[8], static_cast<float>(serial) + 1.0f);
    EXPECT_EQ(Progress::get().foodType, serial % 2);
    ASSERT_EQ(Progress::get().improvementInfos.size(), size_t(partCount));
    for (int k = 0; k < partCount; ++k) {
        const auto& p = Progress::get().improvementInfos[k];
        EXPECT_EQ(p.name, "part" + std::to_string(serial));
        EXPECT_EQ(p.posX, 0.5f * k);
        EXPECT_EQ(p.posY, -0.25f * k);
        EXPECT_EQ(p.posZ, k % 2 ? 0.75f : 0.0f);
        EXPECT_EQ(p.rotZ, k % 3 ? 30.0f * k : 0.0f);
        EXPECT_EQ(p.copy, k % 2 == 0);
        EXPECT_EQ(p.hand, k % 3 == 0);
        EXPECT_EQ(p.size, 0);  // not stored
    }
    EXPECT_EQ(Progress::get().points, 10 + serial);
    EXPECT_EQ(Progress::get().mission, serial);
    // The colours and the texture choice are not fields of the record in memory: they are fetched
    // for the slot in id, so a wrong id shows up here even when the loaded fields match.
    EXPECT_EQ(Progress::get().LoadColors(), colorsOf(serial));
    // Holds only for creatures saved with serial + 100 as the second argument of Save, as the
    // tests here do.
    EXPECT_EQ(Progress::get().LoadOtherEditorChanges(), serial + 100);
}

struct ProgressTest : RecordFixture {
    // Saves three creatures in slots 0, 1, 2, each with its skin file.
    void threeSlots() {
        // Creature s gets s + 1 abilities and s + 2 parts, so a moved creature is checked with
        // expectCreature(s, s + 1, s + 2). The loop leaves id at 2, the last slot used.
        for (int slot = 0; slot < 3; ++slot) {
            Progress::get().id = slot;
            makeCreature(slot, slot + 1, 2 + slot);
            Progress::get().Save(colorsOf(slot), slot + 100);
            ASSERT_TRUE(
                eng::files::writeWhole(Progress::get().TexturePath(), "skin" + std::to_string(slot))
                    .ok());
        }
    }
};

}  // namespace

TEST_F(ProgressTest, SaveWritesExactlyTheKeysOfTheRecord) {
    makeCreature(3, 2, 2);
    Progress::get().Save(colorsOf(3), 103);
    const std::vector<std::string> keys = keysOf(0);
    // Part 0 has no 0iz0 or 0ir0 since its height and rotation are zero, while part 1 has both.
    // The keys 0an and 0al without an index belong to the passive ability, those with an index to
    // the list.
    const std::set<std::string> expected = {"0a",   "0an0", "0al0", "0an1", "0al1", "0an",  "0al",
                                            "0bs0", "0bs1", "0bs2", "0bs3", "0bs4", "0bs5", "0bs6",
                                            "0bs7", "0bs8", "0c0",  "0c1",  "0ft",  "0i",   "0in0",
                                            "0ix0", "0iy0", "0ic0", "0ih0", "0in1", "0ix1", "0iy1",
                                            "0iz1", "0ir1", "0ic1", "0ih1", "0t",   "0pt",  "0ms"};
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);
    // Turning the keys into a set would hide one that is listed twice; the size comparison catches
    // that.
    EXPECT_EQ(keys.size(), expected.size());
    using T = eng::KeyValueStore::Type;
    EXPECT_EQ(store->typeOf("0a"), T::Int);
    EXPECT_EQ(store->typeOf("0an0"), T::String);
    EXPECT_EQ(store->typeOf("0bs3"), T::Float);
    EXPECT_EQ(store->typeOf("0iz1"), T::Float);
    EXPECT_EQ(store->typeOf("0ic1"), T::Int);
    EXPECT_EQ(store->typeOf("0c0"), T::Int);
    EXPECT_EQ(store->getInt("0ih0"), 1);
    EXPECT_EQ(store->getInt("0ic1"), 0);

    // Reopening the store and clearing the record make sure that the values checked next come from
    // the file and not from memory.
    reopen();
    resetRecord();
    Progress::get().Load();
    expectCreature(3, 2, 2);
}

TEST_F(ProgressTest, ZeroHeightAndRotationAreStoredByDeletingTheirKeys) {
    // Non-zero values are saved first so that both keys exist; otherwise their absence later would
    // not prove that a save deletes them.
    Progress::get().improvementInfos = {Info_("Leg", 1, 2, 3, 4, true, 5, false)};
    Progress::get().SaveImprovements();
    EXPECT_EQ(store->getFloat("0iz0"), 3.0f);
    EXPECT_EQ(store->getFloat("0ir0"), 4.0f);

    Progress::get().improvementInfos[0].posZ = 0;
    // Negative zero compares equal to zero, so it has to lose its key in the same way as 0.
    Progress::get().improvementInfos[0].rotZ = -0.0f;
    Progress::get().SaveImprovements();
    EXPECT_FALSE(store->hasKey("0iz0"));
    EXPECT_FALSE(store->hasKey("0ir0"));
    Progress::get().LoadImprovements();
    ASSERT_EQ(Progress::get().improvementInfos.size(), 1u);
    EXPECT_EQ(Progress::get().improvementInfos[0].posZ, 0.0f);
    EXPECT_EQ(Progress::get().improvementInfos[0].rotZ, 0.0f);
    EXPECT_EQ(Progress::get().improvementInfos[0].name, "Leg");
    EXPECT_TRUE(Progress::get().improvementInfos[0].copy);
}

TEST_F(ProgressTest, ColoursKeepRedGreenBlueAndLoadOpaque) {
    // Red is the highest byte and alpha is dropped: 255 * 65536 + 0 * 256 + 128 = 16711808. Going
    // back, alpha becomes 255 whatever it was, here 7.
    EXPECT_EQ(Progress::Color32ToInt({255, 0, 128, 7}), 16711808);
    EXPECT_EQ(Progress::IntToColor32(16711808), (eng::Color32{255, 0, 128, 255}));
    EXPECT_EQ(Progress::Color32ToInt({255, 255, 255, 255}), 16777215);
    EXPECT_EQ(Progress::Color32ToInt({0, 0, 0, 0}), 0);
    Progress::get().SaveColors({eng::Color32{255, 0, 128, 7}, eng::Color32{0, 0, 0, 255}});
    EXPECT_EQ(store->getInt("0c0"), 16711808);
    EXPECT_EQ(Progress::get().LoadColors()[0], (eng::Color32{255, 0, 128, 255}));
    EXPECT_EQ(Progress::get().LoadColors()[1], (eng::Color32{0, 0, 0, 255}));
}

TEST_F(ProgressTest, EmptyPassiveAbilityIsStoredAsEmptyName) {
    Progress::get().SaveAbilities();
    EXPECT_EQ(store->getInt("0a"), 0);
    // The key's presence is checked apart from its value, since an empty name has to be stored as
    // a String and not expressed by a missing key.
    EXPECT_TRUE(store->hasKey("0an"));
    EXPECT_EQ(store->typeOf("0an"), eng::KeyValueStore::Type::String);
    EXPECT_EQ(store->getString("0an"), "");
    EXPECT_TRUE(store->hasKey("0al"));
    EXPECT_EQ(store->getInt("0al"), 0);
}

TEST_F(ProgressTest, ShrinkingListsDeleteTheKeysBeyondTheNewCounts) {
    // Slot 31's keys begin with "3" too, and a key beyond even the old count (left by a store
    // from before lists were trimmed) goes as well.
    Progress::get().id = 31;
    // Both slots start with the same list lengths, so a trim that matched keys by the bare prefix
    // "3" would also take keys of slot 31 and change longSlot.
    makeCreature(7, 4, 5);
    Progress::get().Save(colorsOf(7), 107);
    Progress::get().id = 3;
    makeCreature(1, 4, 5);
    Progress::get().Save(colorsOf(1), 101);
    // The old list has 5 parts, indices 0 to 4, so index 9 lies beyond both the old and the new
    // count. Deleting only from the new count to the old one would miss it.
    ASSERT_TRUE(store->setString("3in9", "older still").ok());
    const std::vector<std::string> longSlot = keysOf(31);

    // Shrinks the lists from 4 abilities to 1 and from 5 parts to 3. Of the parts left, part 1 has
    // height and rotation and part 2 only rotation, hence 3ir2 but no 3iz2 in the expected keys.
    makeCreature(2, 1, 3);
    Progress::get().Save(colorsOf(2), 102);
    std::set<std::string> expected = {
        "3a",   "3an0", "3al0", "3an",  "3al",  "3c0",  "3c1",  "3ft",  "3i",   "3t",
        "3pt",  "3ms",  "3in0", "3ix0", "3iy0", "3ic0", "3ih0", "3in1", "3ix1", "3iy1",
        "3iz1", "3ir1", "3ic1", "3ih1", "3in2", "3ix2", "3iy2", "3ir2", "3ic2", "3ih2"};
    for (int k = 0; k < Engine::bonesInSkieleton; ++k)
        expected.insert("3bs" + std::to_string(k));
    const std::vector<std::string> keys = keysOf(3);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);
    EXPECT_EQ(keysOf(31), longSlot);
    resetRecord();
    Progress::get().id = 3;
    Progress::get().Load();
    expectCreature(2, 1, 3);

    // Emptied lists keep only their counts.
    Progress::get().abilities.clear();
    Progress::get().improvementInfos.clear();
    Progress::get().SaveAbilities();
    Progress::get().SaveImprovements();
    // A trailing digit marks a list element, except in the shape and colour keys, which have a
    // fixed number and stay. The counts 3a and 3i and the passive ability's 3an and 3al end in
    // letters and stay too.
    std::erase_if(expected, [](const std::string& k) {
        return k.rfind("3bs", 0) != 0 && std::isdigit(static_cast<unsigned char>(k.back())) &&
               k != "3c0" && k != "3c1";
    });
    const std::vector<std::string> emptied = keysOf(3);
    EXPECT_EQ(std::set<std::string>(emptied.begin(), emptied.end()), expected);
}

TEST_F(ProgressTest, StoredFloatsThatAreNotFiniteLoadAsZero) {
    makeCreature(1, 0, 2);
    Progress::get().Save(colorsOf(1), 101);
    // The store accepts infinities, so the load has to replace them. Each one overwrites a
    // non-zero value that makeCreature stored, and the neighbours bodyShape[4] = 1 + 4 * 0.125 =
    // 1.5 and posY = -0.25 show that only the bad values are zeroed.
    ASSERT_TRUE(store->setFloat("0bs3", INFINITY).ok());
    ASSERT_TRUE(store->setFloat("0ix1", -INFINITY).ok());
    ASSERT_TRUE(store->setFloat("0ir1", INFINITY).ok());
    Progress::get().Load();
    EXPECT_EQ(Progress::get().bodyShape[3], 0.0f);
    EXPECT_EQ(Progress::get().bodyShape[4], 1.5f);
    EXPECT_EQ(Progress::get().improvementInfos[1].posX, 0.0f);
    EXPECT_EQ(Progress::get().improvementInfos[1].rotZ, 0.0f);
    EXPECT_EQ(Progress::get().improvementInfos[1].posY, -0.25f);
}

TEST_F(ProgressTest, NextMissionAddsOnePointWhateverTheArgument) {
    Progress::get().mission = 4;
    Progress::get().points = 2;
    // The argument has no effect: calls with 1 and with 7 both move mission and points up by one,
    // from 4 and 2 to 5 and 3, then to 6 and 4.
    Progress::get().NextMission(1);
    EXPECT_EQ(store->getInt("0ms"), 5);
    EXPECT_EQ(store->getInt("0pt"), 3);
    Progress::get().NextMission(7);
    EXPECT_EQ(Progress::get().mission, 6);
    EXPECT_EQ(Progress::get().points, 4);
    // SetPoints adds its argument to the points rather than replacing them: 4 + (-3) = 1.
    Progress::get().SetPoints(-3);
    EXPECT_EQ(store->getInt("0pt"), 1);
}

TEST_F(ProgressTest, AnEmptySlotLoadsAsANewCreature) {
    Progress::get().id = 7;
    // Slot 7 has no keys, so whatever creature 9 leaves in memory after the load would be a field
    // that Load failed to reset.
    makeCreature(9, 2, 2);
    Progress::get().Load();
    EXPECT_TRUE(Progress::get().abilities.empty());
    EXPECT_TRUE(Progress::get().improvementInfos.empty());
    EXPECT_EQ(Progress::get().passiveAbility.name, "");
    EXPECT_EQ(Progress::get().bodyShape, (std::array<float, 9>{}));
    EXPECT_EQ(Progress::get().points, 0);
    EXPECT_EQ(Progress::get().mission, 0);
    EXPECT_EQ(Progress::get().TexturePath(), folder + "/7.png");
}

TEST_F(ProgressTest, NegativeOrAbsurdCountsLoadAsEmptyLists) {
    // 1001 is the smallest count that is refused and 1000, tried below, the largest that is
    // accepted. A negative or huge count must not reach the code that sizes the lists.
    for (int count : {-1, -2147483647, 1001, 2000000000}) {
        ASSERT_TRUE(store->setInt("0a", count).ok());
        ASSERT_TRUE(store->setInt("0i", count).ok());
        Progress::get().Load();
        EXPECT_TRUE(Progress::get().abilities.empty()) << count;
        EXPECT_TRUE(Progress::get().improvementInfos.empty()) << count;
    }
    // None of the 1000 parts has keys of its own, yet the list gets its full length: the count
    // alone decides the size.
    ASSERT_TRUE(store->setInt("0i", 1000).ok());
    Progress::get().LoadImprovements();
    EXPECT_EQ(Progress::get().improvementInfos.size(), 1000u);
}

TEST_F(ProgressTest, AFailedWriteLeavesTheStoredRecordAsItWas) {
    makeCreature(1, 2, 3);
    Progress::get().Save(colorsOf(1), 101);
    // Creature 2 has shorter lists, so a save that was only partly undone would show as changed
    // names or missing elements of creature 1.
    makeCreature(2, 1, 1);
    Progress::get().bodyShape[4] = std::nanf("");  // the store refuses it: the whole save must go
    Progress::get().Save(colorsOf(2), 102);
    resetRecord();
    Progress::get().Load();
    expectCreature(1, 2, 3);
}

TEST_F(ProgressTest, ListingVisitsEverySlotAndEndsOnTheFirstFree) {
    threeSlots();
    std::vector<int> seen;
    // HasNextSave asks about the slot after id, so a listing starts at -1 to include slot 0.
    Progress::get().id = -1;
    while (Progress::get().HasNextSave()) {
        Progress::get().GetNextCreature();
        seen.push_back(static_cast<int>(Progress::get().abilities.size()));
    }
    // The loop ends with id on the last used slot, 2; one more is the first free slot, 3, where a
    // new creature would go.
    Progress::get().id += 1;
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Progress::get().id, 3);
}

TEST_F(ProgressTest, RemovingSlotZeroOfThreeMovesTheOthersDown) {
    threeSlots();
    Progress::get().RemoveCreature(0);
    // After a removal id is the number of slots left, which is also the first free slot.
    EXPECT_EQ(Progress::get().id, 2);
    EXPECT_TRUE(keysOf(2).empty());
    EXPECT_FALSE(eng::files::exists(skin(2)));
    EXPECT_EQ(read(skin(0)), "skin1");
    EXPECT_EQ(read(skin(1)), "skin2");
    for (int slot = 0; slot < 2; ++slot) {
        resetRecord();
        Progress::get().id = slot;
        Progress::get().Load();
        // Slot 0 now holds creature 1 with 2 abilities and 3 parts, slot 1 creature 2 with 3 and
        // 4.
        expectCreature(slot + 1, slot + 2, slot + 3);
    }
    Progress::get().id = 1;
    EXPECT_FALSE(Progress::get().HasNextSave());
    EXPECT_FALSE(store->hasKey(progress_detail::pendingSkinShiftKey));
    EXPECT_TRUE(preparedSkins().empty());
}

TEST_F(ProgressTest, RemovingTheMiddleOrLastSlot) {
    threeSlots();
    // Nothing lies above the last slot, so only its own keys and skin go and the others stay where
    // they are.
    Progress::get().RemoveCreature(2);
    EXPECT_EQ(Progress::get().id, 2);
    EXPECT_TRUE(keysOf(2).empty());
    EXPECT_FALSE(eng::files::exists(skin(2)));
    EXPECT_EQ(read(skin(1)), "skin1");

    Progress::get().RemoveCreature(0);
    EXPECT_EQ(Progress::get().id, 1);
    EXPECT_EQ(read(skin(0)), "skin1");
    EXPECT_FALSE(eng::files::exists(skin(1)));
    resetRecord();
    Progress::get().id = 0;
    Progress::get().Load();
    expectCreature(1, 2, 3);
}

TEST_F(ProgressTest, RemovingTheOnlySlotLeavesNothing) {
    makeCreature(0, 1, 1);
    Progress::get().Save(colorsOf(0), 100);
    ASSERT_TRUE(eng::files::writeWhole(skin(0), "skin0").ok());
    // A key that does not begin with a slot number, to show that the removal deletes by slot and
    // does not empty the store.
    ASSERT_TRUE(store->setString("Options", "11").ok());
    Progress::get().RemoveCreature(0);
    EXPECT_TRUE(keysOf(0).empty());
    EXPECT_FALSE(eng::files::exists(skin(0)));
    EXPECT_EQ(Progress::get().id, 0);
    EXPECT_EQ(store->getString("Options"), "11");  // other keys are not touched
}

// A slot whose creature had no skin file is left without one (it is painted from its record
// when shown), never with the file of the creature that held the slot before.
TEST_F(ProgressTest, AMissingSkinNeverLeavesASlotWithAnotherCreaturesSkin) {
    struct Case {
        // The slot whose skin is deleted before slot 0 is removed. Its creature moves down one, so
        // the gap must move too: with 2 missing, slot 1 ends without a file instead of keeping
        // skin1.
        int missing;
        std::vector<std::string> skins;  // of slots 0 and 1 afterwards; "" for no file
    };
    for (const Case& c : {Case{2, {"skin1", ""}}, Case{1, {"", "skin2"}}}) {
        SCOPED_TRACE(c.missing);
        // Clears what the previous case left. The result is ignored because some of these files
        // may not exist.
        for (int slot = 0; slot < 3; ++slot)
            (void)eng::files::remove(skin(slot));
        threeSlots();
        ASSERT_TRUE(eng::files::remove(skin(c.missing)).ok());
        Progress::get().RemoveCreature(0);
        for (int slot = 0; slot < 2; ++slot) {
            if (c.skins[slot].empty())
                EXPECT_FALSE(eng::files::exists(skin(slot))) << slot;
            else
                EXPECT_EQ(read(skin(slot)), c.skins[slot]);
        }
        EXPECT_FALSE(eng::files::exists(skin(2)));
        EXPECT_TRUE(preparedSkins().empty());
        resetRecord();
        // Slot 1 holds creature 2 in both cases, since a missing skin must not stop the records
        // from moving.
        Progress::get().id = 1;
        Progress::get().Load();
        expectCreature(2, 3, 4);
    }
}

TEST_F(ProgressTest, RemovingANegativeSlotDoesNothing) {
    threeSlots();
    const auto before = store->keys();
    Progress::get().RemoveCreature(-1);
    EXPECT_EQ(store->keys(), before);
    EXPECT_TRUE(eng::files::exists(skin(0)));
}

TEST_F(ProgressTest, AtomicGroupsPartialSaves) {
    Progress::get().improvementInfos = {Info_("Eye", 1, 1, 0, 0, false, 0, false)};
    // Each of these calls also works on its own in other tests; here they have to run inside a
    // transaction that is already open, and leave none open at the end.
    EXPECT_TRUE(Progress::get().Atomic([] {
        Progress::get().SaveImprovements();
        Progress::get().SetPoints(0);
        Progress::get().SaveAbilities();
    }));
    EXPECT_EQ(store->getString("0in0"), "Eye");
    EXPECT_FALSE(store->inTransaction());
}

TEST_F(ProgressTest, RemovingInsideAnotherTransactionIsRefused) {
    threeSlots();
    const auto before = store->keys();
    // Moved skin files could not be rolled back with the outer transaction, so the removal does
    // nothing there. The refusal does not fail the group: Atomic still returns true.
    EXPECT_TRUE(Progress::get().Atomic([] { Progress::get().RemoveCreature(0); }));
    EXPECT_EQ(store->keys(), before);
    EXPECT_EQ(read(skin(0)), "skin0");
    EXPECT_EQ(read(skin(2)), "skin2");
    EXPECT_TRUE(preparedSkins().empty());
}

TEST_F(ProgressTest, StartUpDeletesPreparedSkinsOfARemovalThatNeverCommitted) {
    threeSlots();
    // With no pending marker in the store the records have not moved, so the slots' own skins are
    // still right and the prepared copies, half-written ones included, have to go.
    for (const char* stray : {"/0.png.shift", "/1.png.shift", "/7.png.shift.tmp-1-2"})
        ASSERT_TRUE(eng::files::writeWhole(folder + stray, "stray").ok());
    ASSERT_TRUE(eng::files::writeWhole(folder + "/notes.shift.txt", "not ours").ok());
    reopen();
    // preparedSkins lists any name containing ".shift", so it still finds this one. The start-up
    // must match more narrowly and leave files alone that are not named like a slot's skin.
    EXPECT_EQ(preparedSkins(), (std::vector<std::string>{"notes.shift.txt"}));
    EXPECT_EQ(read(skin(0)), "skin0");
    EXPECT_EQ(read(skin(1)), "skin1");
}

TEST_F(ProgressTest, StartUpFinishesARemovalWhoseRecordsHadMoved) {
    // What the start-up looks at after a crash right after removing slot 0 of three had
    // committed: two slots, the marker and the prepared skins.
    threeSlots();
    ASSERT_TRUE(eng::files::writeWhole(folder + "/0.png.shift", "skin1").ok());
    ASSERT_TRUE(eng::files::writeWhole(folder + "/1.png.shift", "skin2").ok());
    // Slots are counted by their "a" key, so deleting this one is enough to leave two. The records
    // themselves are not moved here, which is why only the skins are checked below.
    ASSERT_TRUE(store->deleteKey("2a").ok());
    ASSERT_TRUE(store->setInt(progress_detail::pendingSkinShiftKey, 0).ok());
    // The marker makes the start-up finish the move instead of discarding the prepared files: they
    // replace skin0 and skin1, the leftover file of slot 2 goes, and then the marker is cleared.
    reopen();
    EXPECT_EQ(read(skin(0)), "skin1");
    EXPECT_EQ(read(skin(1)), "skin2");
    EXPECT_FALSE(eng::files::exists(skin(2)));
    EXPECT_FALSE(store->hasKey(progress_detail::pendingSkinShiftKey));
    EXPECT_TRUE(preparedSkins().empty());
    Progress::get().RecoverRemoval();  // again: nothing left to do
    EXPECT_EQ(read(skin(0)), "skin1");
}
