#include "engine/app/AppConfig.hpp"

#include <cstdlib>

namespace eng {

std::string resolveDataDir(const std::string& configured) {
    if (!configured.empty()) return configured;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/hatchling";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/hatchling";
    return "hatchling-data";
}

}  // namespace eng
