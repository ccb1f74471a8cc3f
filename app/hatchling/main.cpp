#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Random.hpp"

int main(int argc, char** argv) {
    CLI::App cli{"Hatchling: hatch a creature, shape it, and grow it through 80 stages."};
    bool headless = false;
    int frames = -1;
    uint32_t seed = 0;
    std::string dataDir;
    cli.add_flag("--headless", headless, "Run without window or sound, 1/30 s per frame");
    cli.add_option("--frames", frames, "Run this many frames, then exit");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed the shared random source");
    cli.add_option("--data-dir", dataDir, "Folder for saves, skins and screenshots");
    CLI11_PARSE(cli, argc, argv);

    if (*seedOpt) eng::Random::seed(seed);
    eng::HeadlessRunner runner;
    runner.frames(frames < 0 ? 1 : frames);
    return 0;
}
