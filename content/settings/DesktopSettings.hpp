#pragma once
#include <array>
#include <string>

#include <glm/vec2.hpp>

#include "content/ui/UiScale.hpp"
#include "engine/core/System.hpp"
#include "engine/platform/SettingsTable.hpp"

namespace eng {
class App;
class World;
}  // namespace eng

namespace content {

// The settings a desktop player changes inside the game: fullscreen, window size, music and
// effects volumes, interface scale and the frames-per-second counter. Each change takes effect
// at once (through the running App and the world's canvases) and is written to settings.toml
// at once, through the table the file was read into, so the keys it does not know stay as read.
//
// Start-up adds it to the world as a system, so any scene's settings panel finds it with
// world.system<DesktopSettings>(). Without an App (a scene test) the values are only kept.
class DesktopSettings : public eng::System {
public:
    // The sizes the window offers, smallest first.
    static constexpr std::array<glm::ivec2, 6> windowSizes{
        {{1024, 576}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}, {2560, 1440}}};
    static constexpr float volumeStep = 0.1f;

    // table holds the engine's and the game's keys, read from path; it outlives the system.
    // app may be null (the values are then only kept and written).
    DesktopSettings(eng::World& world, eng::SettingsTable& table, std::string path, eng::App* app);

    bool fullscreen() const;
    glm::ivec2 windowSize() const;
    float musicVolume() const;
    float effectsVolume() const;
    UiScale interfaceScale() const;
    bool showFps() const;

    void setFullscreen(bool on);
    void setWindowSize(glm::ivec2 size);
    // The next (step 1) or previous (step -1) offered size, from the current one, wrapping.
    void stepWindowSize(int step);
    // Clamped to [0, 1], rounded to the step so repeated presses land on whole tenths.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    void setInterfaceScale(UiScale scale);
    void stepInterfaceScale(int step);
    void setShowFps(bool on);

    // The last write's failure ("" when it went well), for the panel and the tests.
    const std::string& saveError() const { return saveError_; }
    const std::string& path() const { return path_; }

private:
    void save();

    eng::World& world_;
    eng::SettingsTable& table_;
    std::string path_;
    eng::App* app_;
    std::string saveError_;
};

// Words for the panel: "On"/"Off", "1280 × 720", "70%", "Small"/"Normal"/"Large".
std::string onOffWord(bool on);
std::string sizeWord(glm::ivec2 size);
std::string percentWord(float volume);
std::string scaleWord(UiScale scale);

}  // namespace content
