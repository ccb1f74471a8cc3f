/*
 * Finds the folder that holds the game's data and reads single stage maps from it. The first
 * successful search is remembered for the process, and later reads go straight to that folder.
 */
#include "content/game/StageMaps.hpp"

#include <cstdlib>

#include "engine/storage/Files.hpp"

namespace content {

namespace {

std::string& foundFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

std::vector<std::string> gameDataCandidates() {
    eng::DataSearch search;
    search.appFolder = "hatchling";
    // An unset variable leaves the field at its default.
    if (const char* env = std::getenv("HATCHLING_ASSETS")) search.environment = env;
    search.executableDir = eng::executableFolder();
#ifdef HATCHLING_INSTALL_PREFIX
    search.installPrefix = HATCHLING_INSTALL_PREFIX;
#endif
#ifdef HATCHLING_ASSETS_DIR
    search.sourceDataDir = HATCHLING_ASSETS_DIR;
#endif
    return eng::dataFolderCandidates(search);
}

eng::DataFolderFound findGameData() {
    return eng::findDataFolder(gameDataCandidates(), gameDataMarker);
}

std::optional<std::string> readStageMap(int stage, std::string* error) {
    std::string& folder = foundFolder();
    // Empty means not found yet. A failed search leaves it empty, so the next read searches again;
    // once found, the folder is not searched for again, even if a file in it is missing.
    if (folder.empty()) {
        const eng::DataFolderFound found = findGameData();
        if (!found.folder) {
            if (error) *error = found.message(gameDataMarker);
            return std::nullopt;
        }
        folder = *found.folder + "/maps";
    }
    const std::string path = folder + "/" + std::to_string(stage) + ".txt";
    auto bytes = eng::files::readWhole(path);
    if (!bytes) {
        if (error) *error = path + ": " + bytes.message();
        return std::nullopt;
    }
    return std::string(bytes.value().begin(), bytes.value().end());
}

std::string stageMapsFolder() {
    return foundFolder();
}

}  // namespace content
