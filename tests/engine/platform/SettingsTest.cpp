/*
 * Checks that TOML text is read into typed window, volume and options fields, that a file which
 * does not exist yields the defaults, and that values stored into a declared table survive being
 * written out and parsed again.
 */
#include "engine/platform/Settings.hpp"

#include <gtest/gtest.h>

using eng::Settings;

TEST(Settings, ReadsTheEngineKeysAndLeavesTheOthers) {
    // A file as the game writes it: the game's own tables are not the engine's business.
    const Settings s = Settings::parse(R"(
[ads]
application_id = "app-1"
[help]
video_url = "https://video.example.com/watch?v=abc"
[window]
width = 1920
height = 1080
fullscreen = true
[volume]
music = 0.25
effects = 0
[options]
vsync = false
offline = true
)");
    EXPECT_EQ(s.window.width, 1920);
    EXPECT_EQ(s.window.height, 1080);
    EXPECT_TRUE(s.window.fullscreen);
    EXPECT_EQ(s.volume.music, 0.25f);
    // The text gives effects as the whole number 0, so an integer has to be accepted for a float
    // field.
    EXPECT_EQ(s.volume.effects, 0.0f);
    EXPECT_FALSE(s.options.vsync);
    EXPECT_TRUE(s.options.offline);
}

TEST(Settings, MissingFileGivesTheDefaults) {
    const Settings s = Settings::load("/nonexistent/settings.toml");
    EXPECT_EQ(s.window.width, 1280);
    EXPECT_EQ(s.window.height, 720);
    EXPECT_FALSE(s.window.fullscreen);
    EXPECT_EQ(s.volume.music, 1.0f);
    EXPECT_TRUE(s.options.vsync);
    EXPECT_FALSE(s.options.offline);
}

TEST(Settings, StoredValuesReadBack) {
    Settings s;
    s.window.width = 800;
    s.volume.music = 0.5f;
    s.options.offline = true;
    eng::SettingsTable t;
    Settings::declare(t);
    s.storeInto(t);
    const Settings back = Settings::parse(t.toToml());
    EXPECT_EQ(back.window.width, 800);
    EXPECT_EQ(back.volume.music, 0.5f);
    EXPECT_TRUE(back.options.offline);
    // Height was not changed on s, so 720 shows that an untouched field keeps its default through
    // the round trip.
    EXPECT_EQ(back.window.height, 720);
}
