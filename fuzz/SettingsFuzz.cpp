// Any text as settings.toml, with every key the game declares (the engine's and the game's own):
// parsing never fails outright, and the values it gives survive being written out and read back
// (the game writes the file the player then edits).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/startup/GameSettings.hpp"
#include "engine/platform/Settings.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {

eng::SettingsTable declared() {
    eng::SettingsTable table;
    eng::Settings::declare(table);
    content::GameSettings::declare(table);
    return table;
}

}  // namespace

FUZZ_QUIET_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    eng::SettingsTable first = declared();
    first.parse(text, "fuzz");
    const std::string written = first.toToml();
    eng::SettingsTable second = declared();
    second.parse(written, "fuzz again");
    FUZZ_CHECK(second.toToml() == written);
    return 0;
}
