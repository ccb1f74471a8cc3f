#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Where a program's read-only data (its maps and the like) may lie, in the order they are tried:
//
//   1. the folder an environment variable names, when the caller gives one and it is set
//      (a copy kept anywhere);
//   2. beside the executable (a build folder, where the build copies the data next to bin/'s
//      programs);
//   3. <executable>/../share/games/<app>, then <executable>/../share/<app>: an installed
//      prefix, found from wherever the prefix was installed or moved to as a whole;
//   4. <installPrefix>/share/games/<app>, the prefix the program was built for (an executable
//      started through a copy or a link outside its prefix);
//   5. the source tree's data folder, for a program run from a build that was never installed.
//
// Empty inputs are left out, and so is a folder already listed.
struct DataSearch {
    std::string appFolder;      // e.g. "hatchling"
    std::string environment;    // the variable's value ("" when unset or not wanted)
    std::string executableDir;  // "" when unknown
    std::string installPrefix;
    std::string sourceDataDir;
};
std::vector<std::string> dataFolderCandidates(const DataSearch& search);

struct DataFolderFound {
    std::optional<std::string> folder;  // the first candidate holding the marker file
    std::vector<std::string> tried;     // every candidate, in order
    // For the player when nothing was found: what was looked for and everywhere it was.
    std::string message(const std::string& marker) const;
};
// The first candidate holding marker (a path relative to the folder, e.g. "maps/0.txt").
DataFolderFound findDataFolder(const std::vector<std::string>& candidates,
                               const std::string& marker);

// The folder of the running executable ("" when the system does not say).
std::string executableFolder();

}  // namespace eng
