/*
 * Runs the export first and then the import, and folds both outcomes into one exit status. An
 * import still runs after a failed export, and its success does not clear that failure, but a slot
 * word that does not parse ends the run before the import.
 */
#include "content/cards/CardCommands.hpp"

#include <charconv>
#include <cstdio>

#include "content/cards/CardTransfer.hpp"

namespace content::cards {

int runCardCommands(const std::vector<std::string>& exportArgs, const std::string& importPath) {
    int status = 0;
    if (exportArgs.size() == 2) {
        const std::string& word = exportArgs[0];
        int slot = -1;
        const auto r = std::from_chars(word.data(), word.data() + word.size(), slot);
        // from_chars stops at the first foreign character without an error, so the end pointer is
        // checked too: "12x" would otherwise pass as 12.
        if (r.ec != std::errc() || r.ptr != word.data() + word.size() || slot < 0) {
            std::fprintf(stderr, "hatchling: --export-card: \"%s\" is not a slot number\n",
                         word.c_str());
            return 2;
        }
        // No window here: the card draws its own portrait.
        const Transfer done = exportSlot(slot, exportArgs[1]);
        std::fprintf(done.ok ? stdout : stderr, "%s\n", done.message.c_str());
        if (!done.ok) status = 1;
    }
    if (!importPath.empty()) {
        const Transfer done = importCard(importPath);
        if (done.ok)
            std::printf("%s (slot %d)\n", done.message.c_str(), done.slot);
        else
            std::fprintf(stderr, "hatchling: %s: %s\n", importPath.c_str(), done.message.c_str());
        if (!done.ok) status = 1;
    }
    return status;
}

}  // namespace content::cards
