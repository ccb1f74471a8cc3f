#pragma once
#include <string>
#include <vector>

namespace content::cards {

// The command line's card work, once the store is open: exportArgs is SLOT FILE (or empty),
// importPath a card (or empty). Each says what it did on stdout, or why not on stderr. Returns
// the process's exit code: 0 when everything asked for was done, 1 otherwise.
int runCardCommands(const std::vector<std::string>& exportArgs, const std::string& importPath);

}  // namespace content::cards
