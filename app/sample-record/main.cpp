// Makes a data folder whose creature owns chosen abilities, for scripted runs of the game:
//   hatchling-sample-record --data-dir DIR Sonar Cobweb AirBomb Shooting
//   hatchling --data-dir DIR ...
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "content/startup/SampleRecord.hpp"

int main(int argc, char** argv) {
    CLI::App cli{
        "Writes into a new data folder the sample creature (hands, claws, spikes, wings, sonar) "
        "with up to four abilities on its buttons, in the order given."};
    std::string dataDir;
    std::vector<std::string> abilities;
    cli.add_option("--data-dir", dataDir, "The folder to make; it must be new or empty")
        ->required();
    int slots = 1;
    cli.add_option("--slots", slots, "How many slots get the creature (a gallery for the menu)")
        ->check(CLI::Range(1, content::maxSampleSlots));
    cli.add_option("abilities", abilities, "Ability names, e.g. Running Jumping Wing Digging");
    CLI11_PARSE(cli, argc, argv);
    const std::string error = content::saveSampleRecord(dataDir, abilities, slots);
    if (!error.empty()) {
        std::fprintf(stderr, "hatchling-sample-record: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
