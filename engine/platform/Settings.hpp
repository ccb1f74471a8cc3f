#pragma once
#include <string>
#include <string_view>

#include "engine/platform/SettingsTable.hpp"

namespace eng {

// The engine's own keys of settings.toml; the game declares its keys on the same table:
//
//   [window]  width, height, fullscreen, show_fps
//   [volume]  music, effects                     (0 to 1)
//   [options] vsync, offline
struct Settings {
    struct Window {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool showFps = false;
    } window;
    struct Volume {
        float music = 1.0f;
        float effects = 1.0f;
    } volume;
    struct Options {
        bool vsync = true;
        bool offline = false;
    } options;

    // Declares the keys above, with these defaults, on a table.
    static void declare(SettingsTable& table);
    // The values a table holds (declared with declare()).
    static Settings from(const SettingsTable& table);
    // Writes these values into a table; a value the file could not hold stays as it was.
    void storeInto(SettingsTable& table) const;

    // Just the engine's keys, from a text or a file (see SettingsTable for what falls back).
    static Settings parse(std::string_view text, const std::string& sourceName = "text");
    static Settings load(const std::string& path);
};

}  // namespace eng
