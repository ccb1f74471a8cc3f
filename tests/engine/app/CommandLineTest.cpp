/*
 * Starts the real executable through a shell for each row of a table, collects what it prints and
 * compares exit status and message with the row. One row is a plain run that must succeed; the
 * others are refused for their options or their input script.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/engine/platform/OutsideFiles.hpp"

// The game's executable as a player starts it: a refused command line or input script ends the
// run with a message and a non-zero status before anything else happens.
TEST(CommandLine, RefusedInputEndsTheRunWithAMessage) {
    testfiles::OutsideFiles files("command-line");
    // Data and configuration go into the test's own folder, so the player's files stay untouched.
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
        const std::string command = "env XDG_DATA_HOME=" + home + " XDG_CONFIG_HOME=" + home +
                                    " SDL_AUDIODRIVER=dummy " HATCHLING_BIN_DIR "/hatchling " +
                                    c.args + " 2>&1";
        FILE* p = ::popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[512];
        // Reading to the end before pclose() keeps the child from blocking on a full pipe.
        while (size_t n = std::fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        const int status = ::pclose(p);
        // Death by a signal does not count as success.
        EXPECT_EQ(WIFEXITED(status) && WEXITSTATUS(status) == 0, c.ok) << c.args << "\n" << out;
        // An empty expected text is found at position 0, so the successful row passes here
        // whatever it prints.
        EXPECT_NE(out.find(c.said), std::string::npos) << c.args << "\n" << out;
    }
}
