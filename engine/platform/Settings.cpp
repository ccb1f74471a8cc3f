#include "engine/platform/Settings.hpp"

#include <spdlog/spdlog.h>

#include <toml++/toml.h>
#include <fstream>
#include <sstream>

#include "engine/platform/WebAddress.hpp"

namespace eng {

namespace {

struct Reader {
    const toml::table& root;
    const std::string& source;

    template <class T>
    void read(const char* section, const char* name, T& target, T low, T high) {
        auto node = root[section][name];
        if (!node) return;
        std::optional<T> value;
        if constexpr (std::is_same_v<T, float>) {
            if (auto d = node.template value<double>()) value = static_cast<float>(*d);
        } else {
            if (auto v = node.template value_exact<T>()) value = *v;
        }
        if (!value || *value < low || *value > high) {
            spdlog::warn("settings: {}: {}.{} is not valid; using the default", source, section,
                         name);
            return;
        }
        target = *value;
    }
    void read(const char* section, const char* name, bool& target) {
        auto node = root[section][name];
        if (!node) return;
        if (auto v = node.value_exact<bool>())
            target = *v;
        else
            spdlog::warn("settings: {}: {}.{} is not true or false; using the default", source,
                         section, name);
    }
    void read(const char* section, const char* name, std::string& target, bool webAddress) {
        auto node = root[section][name];
        if (!node) return;
        auto v = node.value_exact<std::string>();
        if (!v || (webAddress && !isWebAddress(*v))) {
            spdlog::warn("settings: {}: {}.{} is not valid; using the default", source, section,
                         name);
            return;
        }
        target = *v;
    }
};

}  // namespace

Settings Settings::parse(std::string_view text, const std::string& sourceName) {
    Settings s;
    toml::table root;
    try {
        root = toml::parse(text, sourceName);
    } catch (const toml::parse_error& e) {
        spdlog::warn("settings: {} is broken (line {}: {}); using the defaults", sourceName,
                     e.source().begin.line, e.description());
        return s;
    }
    Reader r{root, sourceName};
    r.read("ads", "application_id", s.ads.applicationId, false);
    r.read("ads", "rewarded_unit_id", s.ads.rewardedUnitId, false);
    r.read("help", "video_url", s.help.videoUrl, true);
    int64_t width = s.window.width, height = s.window.height;
    r.read<int64_t>("window", "width", width, 320, 16384);
    r.read<int64_t>("window", "height", height, 240, 16384);
    s.window.width = static_cast<int>(width);
    s.window.height = static_cast<int>(height);
    r.read("window", "fullscreen", s.window.fullscreen);
    r.read<float>("volume", "music", s.volume.music, 0.0f, 1.0f);
    r.read<float>("volume", "effects", s.volume.effects, 0.0f, 1.0f);
    r.read("options", "vsync", s.options.vsync);
    r.read("options", "offline", s.options.offline);
    return s;
}

Settings Settings::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        spdlog::info("settings: no {}; using the defaults", path);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().size() > (1u << 20)) {
        spdlog::warn("settings: {} is too large; using the defaults", path);
        return {};
    }
    return parse(text.str(), path);
}

std::string Settings::toToml() const {
    toml::table t{
        {"ads", toml::table{{"application_id", ads.applicationId},
                            {"rewarded_unit_id", ads.rewardedUnitId}}},
        {"help", toml::table{{"video_url", help.videoUrl}}},
        {"window", toml::table{{"width", window.width},
                               {"height", window.height},
                               {"fullscreen", window.fullscreen}}},
        {"volume",
         toml::table{{"music", double(volume.music)}, {"effects", double(volume.effects)}}},
        {"options", toml::table{{"vsync", options.vsync}, {"offline", options.offline}}},
    };
    std::ostringstream out;
    out << t << "\n";
    return out.str();
}

}  // namespace eng
