/*
 * Checks that a creature's record and its skin file change together or not at all. The creature's
 * number sets its texture choice, part count and skin bytes, so expectSlot() notices a record
 * paired with another creature's skin. save() writes to whichever slot the shared Progress id
 * names. The tests then damage or interrupt what was stored, run start-up again through reopen()
 * where recovery matters, and look for leftover files.
 */
#include "RecordFixture.hpp"
#include "engine/storage/Png.hpp"
#include "record/ProgressKeys.hpp"

namespace {

// The span borrows the string's bytes. The temporary string in save() lives until SaveWithSkin has
// returned, so the view holds for the whole call.
std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

struct SkinSaveTest : RecordFixture {
    // Creature c: texture choice c, c parts, skin file "skin<c>", in the current slot.
    bool save(int creature) {
        // Replaces the whole list, so parts from an earlier save don't add to the count: save(1)
        // after save(4) writes one part.
        Progress::get().improvementInfos.assign(
            static_cast<size_t>(creature),
            Progress::ImprovementInfo("part", 1, 2, 0, 0, true, 0, false));
        return Progress::get().SaveWithSkin({}, creature,
                                            bytesOf("skin" + std::to_string(creature)));
    }
    void expectSlot(int slot, int creature) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        // The shared id stays at this slot afterwards, so a caller that saves next has to choose
        // its slot again.
        Progress::get().id = slot;
        Progress::get().Load();
        EXPECT_EQ(Progress::get().LoadOtherEditorChanges(), creature);
        EXPECT_EQ(Progress::get().improvementInfos.size(), size_t(creature));
        EXPECT_EQ(read(skin(slot)), "skin" + std::to_string(creature));
    }
};

}  // namespace

TEST_F(SkinSaveTest, ReSavingAUsedSlotReplacesRecordAndSkinTogether) {
    for (int slot = 0; slot < 2; ++slot) {
        Progress::get().id = slot;
        ASSERT_TRUE(save(slot + 3));
    }
    Progress::get().id = 1;
    ASSERT_TRUE(save(1));
    expectSlot(0, 3);
    expectSlot(1, 1);
    EXPECT_FALSE(store->hasKey("1in1"));  // the longer list is gone with it
    // Two saves in the loop and one over slot 1: each successful save raises the number by one,
    // whatever its slot.
    EXPECT_EQ(store->getInt(progress_detail::skinSaveKey), 3);
    EXPECT_EQ(litter(), std::vector<std::string>{});
}

TEST_F(SkinSaveTest, TheSkinCanBeGivenAsAPicture) {
    // Two pixels of four bytes each, opaque red and half-transparent blue; the second shows that
    // partial alpha survives the file.
    eng::Image picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    ASSERT_TRUE(Progress::get().SaveWithSkin({}, 4, picture));
    auto loaded = eng::png::load(skin(0));
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    EXPECT_EQ(loaded->rgba, picture.rgba);
    EXPECT_EQ(Progress::get().LoadOtherEditorChanges(), 4);

    EXPECT_FALSE(Progress::get().SaveWithSkin({}, 5, eng::Image{0, 0, {}}));  // cannot be encoded
    EXPECT_EQ(Progress::get().LoadOtherEditorChanges(), 4);
}

TEST_F(SkinSaveTest, ASaveThatCannotFinishChangesNeitherRecordNorSkin) {
    struct Case {
        const char* name;
        void (*arrange)(SkinSaveTest&);
        bool (*attempt)(SkinSaveTest&);
    };
    const Case cases[] = {
        {"inside another transaction", [](SkinSaveTest&) {},
         [](SkinSaveTest& t) {
             // Starts as true so that the case fails if Atomic never runs its body.
             bool saved = true;
             Progress::get().Atomic([&] { saved = t.save(5); });
             return saved;
         }},
        {"a record value the store refuses", [](SkinSaveTest&) {},
         [](SkinSaveTest& t) {
             Progress::get().bodyShape[2] = std::nanf("");
             return t.save(5);
         }},
        {"the new skin cannot be written",
         [](SkinSaveTest&) {
             // The next save names its new skin after the stored number plus one. A directory with
             // something in it at that path keeps the file from being written.
             const int next = Progress::get().store().getInt(progress_detail::skinSaveKey) + 1;
             std::filesystem::create_directories(progress_detail::newSkinPath(0, next) +
                                                 "/in-the-way");
         },
         [](SkinSaveTest& t) { return t.save(5); }},
        {"a negative slot", [](SkinSaveTest&) { Progress::get().id = -1; },
         [](SkinSaveTest& t) { return t.save(5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetRecord();
        ASSERT_TRUE(save(2));
        c.arrange(*this);
        EXPECT_FALSE(c.attempt(*this));
        // Memory still holds the five parts of the failed attempt; clearing them makes
        // expectSlot() judge what the store gives back.
        resetRecord();
        expectSlot(0, 2);
        // Takes away the directory the third case made, and does nothing in the others. The path
        // matches because the failed save left the stored number as it was.
        std::filesystem::remove_all(
            progress_detail::newSkinPath(0, store->getInt(progress_detail::skinSaveKey) + 1));
        EXPECT_EQ(litter(), std::vector<std::string>{});
    }
}

TEST_F(SkinSaveTest, StartUpFinishesACommittedSaveAndDropsUncommittedOnes) {
    ASSERT_TRUE(save(2));
    ASSERT_EQ(store->getInt(progress_detail::skinSaveKey), 1);
    // Save 2 committed, then killed (or its rename lost with a power cut) before the rename.
    ASSERT_TRUE(store->setInt(progress_detail::skinSaveKey, 2).ok());
    // The suffix equals the stored number 2, which marks this skin as committed, so start-up moves
    // it over "skin2".
    ASSERT_TRUE(eng::files::writeWhole(folder + "/0.png.new-2", "skin7").ok());
    reopen();
    EXPECT_EQ(read(skin(0)), "skin7");
    EXPECT_EQ(litter(), std::vector<std::string>{});

    // Killed before a commit, or while writing a skin: strays only, and another program's
    // files stay.
    for (const char* stray : {"/0.png.new-3", "/0.png.new-1", "/0.png.new-2.tmp-1-2",
                              "/0.png.tmp-3-4", "/12.png.tmp-5", "/4.png.new"})
        ASSERT_TRUE(eng::files::writeWhole(folder + stray, "stray").ok());
    ASSERT_TRUE(eng::files::writeWhole(folder + "/notes.png.tmp-1", "not ours").ok());
    reopen();
    EXPECT_EQ(read(skin(0)), "skin7");
    EXPECT_EQ(litter(), std::vector<std::string>{"notes.png.tmp-1"});

    // Without a stored number, no new skin belongs to a committed save.
    ASSERT_TRUE(store->deleteKey(progress_detail::skinSaveKey).ok());
    // Suffix 0 is the one that would match if a missing number were simply read as 0.
    ASSERT_TRUE(eng::files::writeWhole(folder + "/0.png.new-0", "stray").ok());
    reopen();
    EXPECT_EQ(read(skin(0)), "skin7");
    EXPECT_EQ(litter(), std::vector<std::string>{"notes.png.tmp-1"});
}

TEST_F(SkinSaveTest, ARemovalTakesABackupOfTheMovedRecords) {
    for (int slot = 0; slot < 3; ++slot) {
        Progress::get().id = slot;
        ASSERT_TRUE(save(slot + 1));
    }
    Progress::get().RemoveCreature(0);
    auto backup = eng::KeyValueStore::open(folder + "/store.db.backup");
    ASSERT_TRUE(backup.ok());
    // Slot 0 held creature 1 before the removal, so reading 2 here shows that the backup was taken
    // after the records moved down. Slot 2 is empty by then.
    EXPECT_EQ(backup.value()->getInt("0t"), 2);
    EXPECT_FALSE(backup.value()->hasKey("2a"));
}

// What the player is told after start-up found the store damaged.
TEST_F(SkinSaveTest, TheStoreNoticeNamesWhatWasKept) {
    for (int slot = 0; slot < 2; ++slot) {
        Progress::get().id = slot;
        ASSERT_TRUE(save(slot + 1));
    }
    EXPECT_EQ(Progress::get().StoreNotice(), "");
    ASSERT_TRUE(Progress::get().BackUp());
    Progress::get().id = 2;
    ASSERT_TRUE(save(3));  // after the backup: lost with the damage

    struct Case {
        bool backupDamaged;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, {"restored", "with 2 creatures", "store.db.damaged-"}},
        {true,
         {"could not be used", "no creatures", "store.db.damaged-", "store.db.backup.damaged-"}},
    };
    for (const Case& c : cases) {
        // Progress lets go of the store before it is closed, and the file is overwritten only once
        // nothing has it open.
        Progress::get().UseStore(nullptr);
        store.reset();
        if (c.backupDamaged) {
            ASSERT_TRUE(eng::files::writeWhole(folder + "/store.db.backup", "junk").ok());
        }
        ASSERT_TRUE(eng::files::writeWhole(folder + "/store.db", std::string(5000, 'x')).ok());
        reopen();
        const std::string notice = Progress::get().StoreNotice();
        for (const std::string& part : c.expected)
            EXPECT_NE(notice.find(part), std::string::npos) << notice << "\nlacks: " << part;
        EXPECT_EQ(notice.find(folder), std::string::npos) << "file names only: " << notice;
    }
}
