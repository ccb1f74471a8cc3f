#include "content/startup/GameSettings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "engine/platform/Settings.hpp"
#include "tests/support/Scratch.hpp"

namespace {

eng::SettingsTable gameTable() {
    eng::SettingsTable t;
    eng::Settings::declare(t);
    content::GameSettings::declare(t);
    return t;
}

}  // namespace

// The file keeps its tables and keys: one written before the engine and the game split their
// keys reads whole, each side taking its own.
TEST(GameSettings, AnExistingFileReadsIntoBothSides) {
    eng::SettingsTable t = gameTable();
    t.parse(R"(
[ads]
application_id = "app-1"
rewarded_unit_id = "unit-2"
[help]
video_url = "https://video.example.com/watch?v=abc"
[window]
width = 1920
[volume]
music = 0.25
[options]
offline = true
)");
    const auto game = content::GameSettings::from(t);
    const auto engine = eng::Settings::from(t);
    EXPECT_EQ(game.ads.applicationId, "app-1");
    EXPECT_EQ(game.ads.rewardedUnitId, "unit-2");
    EXPECT_EQ(game.help.videoUrl, "https://video.example.com/watch?v=abc");
    EXPECT_EQ(engine.window.width, 1920);
    EXPECT_EQ(engine.volume.music, 0.25f);
    EXPECT_TRUE(engine.options.offline);
}

TEST(GameSettings, OnlyWebAddressesForHelpAndStringsForIds) {
    eng::SettingsTable t = gameTable();
    t.parse(
        "[help]\nvideo_url = \"file:///etc/passwd\"\n[ads]\napplication_id = 12\n"
        "rewarded_unit_id = \"'''\"\n");
    const content::GameSettings d;
    const auto s = content::GameSettings::from(t);
    EXPECT_EQ(s.help.videoUrl, d.help.videoUrl);
    EXPECT_EQ(s.ads.applicationId, d.ads.applicationId);
    EXPECT_EQ(s.ads.rewardedUnitId, "'''");

    content::GameSettings hostile;
    hostile.ads.applicationId = "id'''\n\"x\" = 1\n[help]";
    hostile.storeInto(t);
    eng::SettingsTable back = gameTable();
    back.parse(t.toToml());
    EXPECT_EQ(content::GameSettings::from(back).ads.applicationId, hostile.ads.applicationId);
}

// The game's names reach the folders, the log and the store, none of them built into the engine.
TEST(GameServices, NamesComeFromTheConfig) {
    const auto root = hatchling::test::scratch();
    eng::AppConfig config = content::gameConfig();
    config.dataDir = (root / "data").string();
    config.logName = "game-log";
    {
        content::GameServices services(config);
        EXPECT_EQ(services.folders().data, config.dataDir);
        EXPECT_EQ(services.folders().config.substr(services.folders().config.rfind('/')),
                  "/hatchling");
        ASSERT_TRUE(services.store().setInt("k", 1).ok());
    }
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "game-log.log"));
    // The store carries the game's id: opened as another application's, it is not taken over.
    const std::string store = (root / "data" / "store.db").string();
    {
        auto own = eng::KeyValueStore::open(store, config.storeApplicationId);
        ASSERT_TRUE(own) << own.message();
        EXPECT_TRUE(own.value()->hasKey("k"));
    }
    auto foreign = eng::KeyValueStore::open(store, 0x1234);
    ASSERT_TRUE(foreign);
    EXPECT_FALSE(foreign.value()->hasKey("k"));
    std::filesystem::remove_all(root);
}
