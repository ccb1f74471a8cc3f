// Any text as settings.toml: parsing never fails outright, and the settings it gives survive
// being written out and read back (the game writes the file the player then edits).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/Settings.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {

bool same(const eng::Settings& a, const eng::Settings& b) {
    return a.ads.applicationId == b.ads.applicationId &&
           a.ads.rewardedUnitId == b.ads.rewardedUnitId && a.help.videoUrl == b.help.videoUrl &&
           a.window.width == b.window.width && a.window.height == b.window.height &&
           a.window.fullscreen == b.window.fullscreen && a.volume.music == b.volume.music &&
           a.volume.effects == b.volume.effects && a.options.vsync == b.options.vsync &&
           a.options.offline == b.options.offline;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::Settings settings = eng::Settings::parse(text, "fuzz");
    const eng::Settings again = eng::Settings::parse(settings.toToml(), "fuzz again");
    FUZZ_CHECK(same(settings, again));
    return 0;
}
