#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

int main(int argc, char** argv) {
    CLI::App cli{"hatchling-mapgen: writes the stage map texts of Hatchling."};
    uint32_t seed = 0;
    std::string out = "Maps";
    cli.add_option("--seed", seed, "Seed of the shared random source");
    cli.add_option("--out", out, "Folder the maps are written into")->capture_default_str();
    CLI11_PARSE(cli, argc, argv);
    return 0;
}
