/*
 * Copies the engine's settings between plain structs and a SettingsTable, which does the parsing
 * and range checks. The table and key strings recur in declare, from and storeInto and must agree,
 * since reading a key with a type it was not declared with throws std::logic_error.
 */
#include "engine/platform/Settings.hpp"

namespace eng {

void Settings::declare(SettingsTable& t) {
    // A default-constructed Settings supplies the fallbacks, so the struct's initialisers are the
    // one place to change a default.
    const Settings d;
    // Out-of-range values are refused, not clamped: a width of 100 in the file leaves 1280.
    t.declareInt("window", "width", d.window.width, 320, 16384);
    t.declareInt("window", "height", d.window.height, 240, 16384);
    t.declareBool("window", "fullscreen", d.window.fullscreen);
    t.declareBool("window", "show_fps", d.window.showFps);
    t.declareFloat("volume", "music", d.volume.music, 0.0, 1.0);
    t.declareFloat("volume", "effects", d.volume.effects, 0.0, 1.0);
    t.declareBool("options", "vsync", d.options.vsync);
    t.declareBool("options", "offline", d.options.offline);
}

Settings Settings::from(const SettingsTable& t) {
    Settings s;
    // The cast from int64_t loses nothing while the declared range ends at 16384.
    s.window.width = static_cast<int>(t.getInt("window", "width"));
    s.window.height = static_cast<int>(t.getInt("window", "height"));
    s.window.fullscreen = t.getBool("window", "fullscreen");
    s.window.showFps = t.getBool("window", "show_fps");
    s.volume.music = static_cast<float>(t.getFloat("volume", "music"));
    s.volume.effects = static_cast<float>(t.getFloat("volume", "effects"));
    s.options.vsync = t.getBool("options", "vsync");
    s.options.offline = t.getBool("options", "offline");
    return s;
}

void Settings::storeInto(SettingsTable& t) const {
    t.setInt("window", "width", window.width);
    t.setInt("window", "height", window.height);
    t.setBool("window", "fullscreen", window.fullscreen);
    t.setBool("window", "show_fps", window.showFps);
    t.setFloat("volume", "music", volume.music);
    t.setFloat("volume", "effects", volume.effects);
    t.setBool("options", "vsync", options.vsync);
    t.setBool("options", "offline", options.offline);
}

Settings Settings::parse(std::string_view text, const std::string& sourceName) {
    SettingsTable t;
    // Declaring comes first because reading ignores undeclared keys.
    declare(t);
    t.parse(text, sourceName);
    return from(t);
}

Settings Settings::load(const std::string& path) {
    SettingsTable t;
    declare(t);
    t.load(path);
    return from(t);
}

}  // namespace eng
