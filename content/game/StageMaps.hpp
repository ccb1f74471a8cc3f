#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.hpp"

namespace content {

// The game's data folder holds maps/ (the 80 stage map texts). It is looked for in this order
// (see eng::dataFolderCandidates): the folder $HATCHLING_ASSETS names; beside the executable
// (the build copies maps/ into bin/); ../share/games/hatchling and ../share/hatchling from the
// executable (an installed or relocated prefix); the prefix the game was built for; the source
// tree's assets/.
inline constexpr const char* gameDataMarker = "maps/0.txt";
std::vector<std::string> gameDataCandidates();
eng::DataFolderFound findGameData();

// The shipped map text of a stage, read from the data folder's maps/. Only the stage asked for
// is read, so a stage start never reads the other 79. Empty with the reason in *error when the
// file is missing or unreadable, or when no data folder was found (naming where it looked).
std::optional<std::string> readStageMap(int stage, std::string* error = nullptr);

// Where the maps were found, for the report and the log; empty before the first read.
std::string stageMapsFolder();

}  // namespace content
