#pragma once
#include <optional>
#include <string>

namespace content {

// The shipped map text of a stage, read from the maps folder: "maps/" beside the executable
// (the build copies them there), else the source tree's assets/maps. Only the stage asked for
// is read, so a stage start never reads the other 79. Empty with the reason in *error when the
// file is missing or unreadable.
std::optional<std::string> readStageMap(int stage, std::string* error = nullptr);

// Where the maps were found, for the report and the log; empty before the first read.
std::string stageMapsFolder();

}  // namespace content
