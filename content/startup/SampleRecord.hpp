#pragma once
#include <string>
#include <vector>

namespace content {

// Writes into the data folder dataDir (made when missing) the starter creature of slot 0 with
// the built-in sample's parts, its ability buttons holding the named abilities at level 0 in
// order, as the game will load it. For scripted runs and pictures of the abilities.
//
// Returns an empty string when written, the reason otherwise: more than four names, a name
// that is no ability, or a folder that already holds files (someone's saves are never
// overwritten).
std::string saveSampleRecord(const std::string& dataDir, const std::vector<std::string>& abilities);

}  // namespace content
