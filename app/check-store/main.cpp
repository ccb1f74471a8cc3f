// Checks a data folder that a run of the game left against the rules of the creature record,
// for scripts that drive the game from outside:
//   hatchling-check-store --data-dir DIR      (exit status 1, with the problems, when one breaks)
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "content/startup/GameConfig.hpp"
#include "record/RecordCheck.hpp"

int main(int argc, char** argv) {
    CLI::App cli{"Checks the store and skins of a data folder against the record's rules."};
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "The data folder to check")->required();
    bool printSlots = false;
    cli.add_flag("--slots", printSlots, "Print the number of slots of the store");
    CLI11_PARSE(cli, argc, argv);
    const auto problems =
        record_check::checkDataFolder(dataDir, content::gameConfig().storeApplicationId);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "hatchling-check-store: %s: %s\n", dataDir.c_str(), problem.c_str());
    if (printSlots)
        std::printf("%d\n",
                    record_check::slotsIn(dataDir, content::gameConfig().storeApplicationId));
    return problems.empty() ? 0 : 1;
}
