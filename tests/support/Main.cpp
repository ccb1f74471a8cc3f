// The main of every test executable: the user's folders point into the process's scratch root,
// a run started by hand draws and sounds nowhere, as under ctest, and each test has a game session
// of its own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/Scratch.hpp"
#include "tests/support/Session.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    hatchling::test::keepAwayFromHome();
    hatchling::test::giveEachTestASession();
    return RUN_ALL_TESTS();
}
