/*
 * Keeps the player's settings in step across the running app, the world's systems and the settings
 * table, and writes the table to disk after a change. Window values are read from the App when
 * there is one and from the table otherwise; volumes come from the table and the interface scale
 * from uiScale(). A setter applies its value, records it in the table and calls save, while the
 * step methods work out a new value and pass it to a setter.
 */
#include "content/settings/DesktopSettings.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/app/App.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Folders.hpp"
#include "engine/storage/Files.hpp"

namespace content {

namespace {

float onStep(float volume) {
    // A volume that is not finite counts as full, because clamp cannot bring NaN into range. For
    // example 0.74 becomes round(7.4) * 0.1 = 0.7, and 1.3 becomes 1.
    const float v = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
    return std::round(v / DesktopSettings::volumeStep) * DesktopSettings::volumeStep;
}

// These words go into the settings file, apart from the capitalised ones scaleWord shows the
// player.
const char* scaleKey(UiScale s) {
    switch (s) {
        case UiScale::Small:
            return "small";
        case UiScale::Large:
            return "large";
        case UiScale::Normal:
            break;
    }
    return "normal";
}

}  // namespace

DesktopSettings::DesktopSettings(eng::World& world, eng::SettingsTable& table, std::string path,
                                 eng::App* app)
    : world_(world), table_(table), path_(std::move(path)), app_(app) {}

bool DesktopSettings::fullscreen() const {
    return app_ ? app_->fullscreen() : table_.getBool("window", "fullscreen");
}

glm::ivec2 DesktopSettings::windowSize() const {
    // The App's, which --size may have set for this run.
    if (app_) return {app_->config().width, app_->config().height};
    return {static_cast<int>(table_.getInt("window", "width")),
            static_cast<int>(table_.getInt("window", "height"))};
}

float DesktopSettings::musicVolume() const {
    return static_cast<float>(table_.getFloat("volume", "music"));
}

float DesktopSettings::effectsVolume() const {
    return static_cast<float>(table_.getFloat("volume", "effects"));
}

UiScale DesktopSettings::interfaceScale() const {
    return uiScale();
}

bool DesktopSettings::showFps() const {
    if (app_) return app_->config().showFps;
    return table_.getBool("window", "show_fps");
}

void DesktopSettings::setFullscreen(bool on) {
    if (app_) app_->setFullscreen(on);
    table_.setBool("window", "fullscreen", on);
    save();
}

void DesktopSettings::setWindowSize(glm::ivec2 size) {
    // The table is asked first: if it refuses either number, the method returns before the window
    // is resized or the file saved.
    if (!table_.setInt("window", "width", size.x) || !table_.setInt("window", "height", size.y))
        return;
    if (app_) app_->setWindowSize(size.x, size.y);
    save();
}

void DesktopSettings::stepWindowSize(int step) {
    const glm::ivec2 now = windowSize();
    const int n = static_cast<int>(windowSizes.size());
    // From a size the list does not hold, the next is the first larger one (the previous, the
    // last smaller one).
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (windowSizes[size_t(i)] == now) at = i;
    int next;
    if (at >= 0) {
        // The second + n keeps the index from going negative: from the first of six sizes, step -1
        // gives (-1 + 6) % 6 = 5, the largest.
        next = ((at + step) % n + n) % n;
    } else {
        // Sizes are compared by area, widened to 64 bits before multiplying. From 1440 × 900
        // (1,296,000), step 1 finds 1600 × 900 and step -1 finds 1366 × 768.
        const auto area = [](glm::ivec2 s) { return int64_t(s.x) * s.y; };
        // Used when the search finds nothing: stepping up from beyond the largest size wraps to
        // the smallest, and stepping down from below the smallest wraps to the largest.
        next = step > 0 ? 0 : n - 1;
        for (int i = 0; i < n; ++i) {
            const int j = step > 0 ? i : n - 1 - i;
            if (step > 0 ? area(windowSizes[size_t(j)]) > area(now)
                         : area(windowSizes[size_t(j)]) < area(now)) {
                next = j;
                break;
            }
        }
    }
    setWindowSize(windowSizes[size_t(next)]);
}

void DesktopSettings::setMusicVolume(float volume) {
    const float v = onStep(volume);
    // Without an audio system the volume is still recorded and saved.
    if (auto* audio = world_.system<eng::Audio>()) audio->setMusicVolume(v);
    table_.setFloat("volume", "music", v);
    save();
}

void DesktopSettings::setEffectsVolume(float volume) {
    const float v = onStep(volume);
    if (auto* audio = world_.system<eng::Audio>()) audio->setEffectVolume(v);
    table_.setFloat("volume", "effects", v);
    save();
}

void DesktopSettings::setInterfaceScale(UiScale scale) {
    setUiScale(scale);
    // The refit is given only the world, so the new scale has to be set before it.
    refitUiScale(world_);
    table_.setString("ui", "scale", scaleKey(scale));
    save();
}

void DesktopSettings::stepInterfaceScale(int step) {
    const int now = static_cast<int>(uiScale());
    // Unlike the window sizes this stops at the ends instead of wrapping. It relies on UiScale's
    // values running from 0 to 2.
    setInterfaceScale(static_cast<UiScale>(std::clamp(now + (step > 0 ? 1 : -1), 0, 2)));
}

void DesktopSettings::setShowFps(bool on) {
    if (app_) app_->setShowFps(on);
    table_.setBool("window", "show_fps", on);
    save();
}

void DesktopSettings::save() {
    // The file is written whole (a temporary file renamed over it), so a crash or a signal in
    // the middle leaves the old settings or the new ones, never half of them.
    saveError_.clear();
    const std::string folder = std::filesystem::path(path_).parent_path().string();
    // The file is written only once its folder exists, and the first failure is the one kept. A
    // failed save undoes nothing: the change stays in effect and in the table, so the next
    // successful save includes it.
    if (std::string why = eng::createPrivateFolder(folder); !why.empty()) {
        saveError_ = why;
    } else if (eng::Status st = eng::files::writeWhole(path_, std::string_view(table_.toToml()));
               !st) {
        saveError_ = st.message();
    }
    if (!saveError_.empty()) spdlog::warn("settings: {} not written: {}", path_, saveError_);
}

std::string onOffWord(bool on) {
    return on ? "On" : "Off";
}

std::string sizeWord(glm::ivec2 size) {
    return fmt::format("{} × {}", size.x, size.y);
}

std::string percentWord(float volume) {
    // Rounded rather than cut off, so a product just under a whole number does not show one
    // percent too low.
    return fmt::format("{}%", static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100)));
}

std::string scaleWord(UiScale scale) {
    switch (scale) {
        case UiScale::Small:
            return "Small";
        case UiScale::Large:
            return "Large";
        case UiScale::Normal:
            break;
    }
    return "Normal";
}

}  // namespace content
