#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/engine/platform/OutsideFiles.hpp"
#include "tests/support/Commands.hpp"

// The game's executable as a player starts it: a refused command line or input script ends the
// run with a message and a non-zero status before anything else happens.
TEST(CommandLine, RefusedInputEndsTheRunWithAMessage) {
    testfiles::OutsideFiles files("command-line");
    const std::string home = files.path("home");
    std::filesystem::create_directories(home);
    struct Case {
        std::string args;
        bool ok;
        std::string said;
    };
    const Case cases[] = {
        {"--headless --frames 2", true, ""},
        {"--headless --frames 2 --land 2", false, "--preview-map"},
        {"--headless --frames 2 --input-script " + files.refused()[1].path, false,
         "not a regular file"},
        {"--headless --frames 2 --input-script " + files.refused()[2].path, false,
         "not a regular file"},
    };
    for (const Case& c : cases) {
        const hatchling::test::CommandRun run = hatchling::test::runCommand(
            "env XDG_DATA_HOME=" + home + " XDG_CONFIG_HOME=" + home + " SDL_AUDIODRIVER=dummy " +
            hatchling::test::executable("hatchling") + " " + c.args);
        EXPECT_EQ(run.exitCode == 0, c.ok) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.args << "\n" << run.output;
    }
}
