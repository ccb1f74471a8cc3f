#pragma once
#include <string>
#include <vector>

namespace content {

// Writes into the data folder dataDir (made when missing) the starter creature with the
// built-in sample's parts, its ability buttons holding the named abilities at level 0 in order,
// as the game will load it, into each of the first slots slots (a gallery of that many for the
// menu). For scripted runs, pictures of the abilities and measures of the menu.
//
// Returns an empty string when written, the reason otherwise: more than four names, a name
// that is no ability, a number of slots outside 1 to maxSampleSlots, or a folder that already
// holds files (someone's saves are never overwritten).
constexpr int maxSampleSlots = 100;
std::string saveSampleRecord(const std::string& dataDir, const std::vector<std::string>& abilities,
                             int slots = 1);

}  // namespace content
