/*
 * Hands an empty configured folder to resolveFolders as nullopt rather than as an empty path, and
 * keeps only the data part.
 */
#include "engine/app/AppConfig.hpp"

#include "engine/platform/Folders.hpp"

namespace eng {

std::string resolveDataDir(const AppConfig& config) {
    const std::string& configured = config.dataDir;
    return resolveFolders(config.folderName,
                          configured.empty() ? std::nullopt : std::optional(configured))
        .data;
}

}  // namespace eng
