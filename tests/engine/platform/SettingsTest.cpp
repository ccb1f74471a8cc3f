#include "engine/platform/Settings.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using eng::Settings;

TEST(Settings, MissingFileGivesDefaults) {
    Settings s = Settings::load("/nonexistent/hatchling/settings.toml");
    Settings d;
    EXPECT_EQ(s.ads.applicationId, d.ads.applicationId);
    EXPECT_EQ(s.window.width, 1280);
    EXPECT_EQ(s.window.height, 720);
    EXPECT_FALSE(s.window.fullscreen);
    EXPECT_EQ(s.help.videoUrl, d.help.videoUrl);
}

TEST(Settings, ReadsEveryValue) {
    Settings s = Settings::parse(R"(
[ads]
application_id = "app-1"
rewarded_unit_id = "unit-2"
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
    EXPECT_EQ(s.ads.applicationId, "app-1");
    EXPECT_EQ(s.ads.rewardedUnitId, "unit-2");
    EXPECT_EQ(s.help.videoUrl, "https://video.example.com/watch?v=abc");
    EXPECT_EQ(s.window.width, 1920);
    EXPECT_EQ(s.window.height, 1080);
    EXPECT_TRUE(s.window.fullscreen);
    EXPECT_EQ(s.volume.music, 0.25f);
    EXPECT_EQ(s.volume.effects, 0.0f);
    EXPECT_FALSE(s.options.vsync);
    EXPECT_TRUE(s.options.offline);
}

TEST(Settings, BrokenTextGivesDefaults) {
    Settings s = Settings::parse("[window\nwidth = = 3\n\x01\x02");
    EXPECT_EQ(s.window.width, 1280);
    EXPECT_EQ(s.ads.rewardedUnitId, Settings{}.ads.rewardedUnitId);
}

TEST(Settings, BadValuesFallBackOneByOne) {
    Settings s = Settings::parse(R"(
[help]
video_url = "file:///etc/passwd"
[window]
width = 99999999
height = "tall"
fullscreen = 1
[volume]
music = 3.5
effects = 0.5
[ads]
application_id = 12
)");
    const Settings d;
    EXPECT_EQ(s.help.videoUrl, d.help.videoUrl);
    EXPECT_EQ(s.window.width, d.window.width);
    EXPECT_EQ(s.window.height, d.window.height);
    EXPECT_EQ(s.window.fullscreen, d.window.fullscreen);
    EXPECT_EQ(s.volume.music, d.volume.music);
    EXPECT_EQ(s.volume.effects, 0.5f);
    EXPECT_EQ(s.ads.applicationId, d.ads.applicationId);
}

TEST(Settings, WrittenTextReadsBackTheSame) {
    Settings s;
    s.ads.applicationId = "a \"quoted\" id";
    s.window.width = 800;
    s.volume.music = 0.5f;
    s.options.offline = true;
    const std::string text = s.toToml();
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("hatchling-settings-" + std::to_string(::getpid()) + ".toml"))
                                 .string();
    std::ofstream(path) << text;
    Settings back = Settings::load(path);
    std::remove(path.c_str());
    EXPECT_EQ(back.ads.applicationId, s.ads.applicationId);
    EXPECT_EQ(back.window.width, 800);
    EXPECT_EQ(back.volume.music, 0.5f);
    EXPECT_TRUE(back.options.offline);
    EXPECT_EQ(back.help.videoUrl, s.help.videoUrl);
}
