/*
 * Checks how the stored option string is read: each case goes through an in-memory store of its
 * own, then is tested both through the string and straight from the store.
 */
#include "core/Options.hpp"

#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.hpp"

TEST(Options, TheStoredStringOrTheDefaults) {
    struct Case {
        const char* stored;
        bool present;
        int control, music;
    } cases[] = {
        {"01", true, 0, 1}, {"10", true, 1, 0}, {"011", true, 0, 1}, {"", false, 1, 1},
        {"0", true, 1, 1},  {"x0", true, 1, 1}, {"0-", true, 1, 1},
    };
    for (const Case& k : cases) {
        auto store = eng::KeyValueStore::openInMemory();
        // Left unset, the key is missing, which must read as 1 for both options.
        if (k.present) {
            ASSERT_TRUE(store->setString(Options::key, k.stored).ok());
        }
        const std::string options = Options::Read(*store);
        EXPECT_EQ(Options::Get(options, Options::control), k.control) << k.stored;
        EXPECT_EQ(Options::Get(options, Options::music), k.music) << k.stored;
        EXPECT_EQ(Options::ControlType(*store), k.control) << k.stored;
    }
}
