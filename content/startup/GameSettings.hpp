#pragma once
#include <string>

#include "engine/platform/SettingsTable.hpp"

namespace content {

// The game's own keys of settings.toml, next to the engine's:
//
//   [ads]   application_id, rewarded_unit_id   (the rewarded-video service's identifiers)
//   [help]  video_url                          (opened by the menu's help button; http/https)
//   [ui]    scale                              ("small", "normal" or "large": every canvas)
struct GameSettings {
    struct Ads {
        std::string applicationId = "hatchling-local-app";
        std::string rewardedUnitId = "hatchling-local-rewarded";
    } ads;
    struct Help {
        std::string videoUrl = "https://hatchling.example.org/help";
    } help;
    struct Ui {
        std::string scale = "normal";
    } ui;

    static void declare(eng::SettingsTable& table);
    static GameSettings from(const eng::SettingsTable& table);
    void storeInto(eng::SettingsTable& table) const;
};

}  // namespace content
