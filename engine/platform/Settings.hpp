#pragma once
#include <string>

namespace eng {

// The player-independent settings of the game, from settings.toml in the config folder:
//
//   [ads]     application_id, rewarded_unit_id   (the rewarded-video service's identifiers)
//   [help]    video_url                          (opened by the menu's help button)
//   [window]  width, height, fullscreen
//   [volume]  music, effects                     (0 to 1)
//   [options] vsync, offline
//
// A missing file gives the defaults; a broken file gives the defaults and a log line; a value
// of the wrong type or out of range falls back to its default with a log line, the rest is kept.
struct Settings {
    struct Ads {
        std::string applicationId = "hatchling-local-app";
        std::string rewardedUnitId = "hatchling-local-rewarded";
    } ads;
    struct Help {
        std::string videoUrl = "https://hatchling.example.org/help";
    } help;
    struct Window {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
    } window;
    struct Volume {
        float music = 1.0f;
        float effects = 1.0f;
    } volume;
    struct Options {
        bool vsync = true;
        bool offline = false;
    } options;

    static Settings load(const std::string& path);
    static Settings parse(std::string_view text, const std::string& sourceName = "settings");
    // The settings as a settings.toml text, for writing a file the player can edit.
    std::string toToml() const;
};

}  // namespace eng
