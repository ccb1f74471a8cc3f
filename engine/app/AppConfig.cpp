#include "engine/app/AppConfig.hpp"

#include "engine/platform/Folders.hpp"

namespace eng {

std::string resolveDataDir(const std::string& configured) {
    return resolveFolders(configured.empty() ? std::nullopt : std::optional(configured)).data;
}

}  // namespace eng
