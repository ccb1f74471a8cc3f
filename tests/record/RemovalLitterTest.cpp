// What a creature begun but never finished leaves (the body-shape editor stores its shape, food
// and colours, and writes its starting skin, before the slot exists) does not outlive a removal
// that moves the first free slot below it.
#include "RecordFixture.hpp"
#include "record/ProgressKeys.hpp"

TEST_F(RecordFixture, ARemovalCleansAnUnfinishedCreatureAboveTheLastSlot) {
    for (int slot = 0; slot < 3; ++slot) {
        resetRecord();
        Progress::get().id = slot;
        Progress::get().points = slot + 1;
        const std::string skinFile = "skin" + std::to_string(slot);
        ASSERT_TRUE(Progress::get().SaveWithSkin(
            {}, slot,
            std::span(reinterpret_cast<const uint8_t*>(skinFile.data()), skinFile.size())));
    }
    // The unfinished creature in the first free slot, 3.
    Progress::get().id = 3;
    Progress::get().bodyShape.fill(1.5f);
    Progress::get().SaveBodyShape();
    Progress::get().foodType = 1;
    Progress::get().SaveFoodType();
    Progress::get().SaveColors({});
    ASSERT_TRUE(eng::files::writeWhole(skin(3), std::string_view("starting skin")).ok());

    ASSERT_TRUE(Progress::get().RemoveCreature(0));
    EXPECT_EQ(keysOf(2), std::vector<std::string>{});
    EXPECT_EQ(keysOf(3), std::vector<std::string>{});
    EXPECT_FALSE(eng::files::exists(skin(3)));
    EXPECT_EQ(read(skin(0)), "skin1");
    EXPECT_EQ(read(skin(1)), "skin2");
    EXPECT_EQ(litter(), std::vector<std::string>{});
    // The removal is counted, so the next backup may hold one creature fewer.
    EXPECT_TRUE(store->hasKey(progress_detail::removalsKey));
}
