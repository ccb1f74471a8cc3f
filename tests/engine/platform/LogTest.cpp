/*
 * Checks the two steps of starting the log: startLog names it, and logToFolder then gives it a
 * folder or keeps it off the disk. Lines go through spdlog's default logger and are read back from
 * a file called after the log's name, with .log added.
 */
#include "engine/platform/Log.hpp"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include "tests/support/Scratch.hpp"

TEST(Log, GoesToAFileInTheDataFolder) {
    const auto dir = hatchling::test::scratch();
    eng::startLog("mygame");
    EXPECT_TRUE(eng::logToFolder(dir.string()));
    spdlog::warn("a line for the file {}", 42);
    // Without the flush the line could still sit in a buffer when the file is read.
    spdlog::default_logger()->flush();
    std::ifstream in(dir / "mygame.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("a line for the file 42"), std::string::npos);

    eng::startLog("mygame");
    EXPECT_FALSE(eng::logToFolder((dir / "missing" / "deeper").string()));  // stderr only
    spdlog::info("still logging");
    // The failed call must not have created the folder on its way.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    std::filesystem::remove_all(dir);
}

// What is said before the log knows its folder reaches the file once it does, and nowhere when
// it is told to keep off the disk.
TEST(Log, HoldsItsFirstLinesUntilItKnowsWhereItsFileGoes) {
    const auto dir = hatchling::test::scratch();
    eng::startLog("early");
    spdlog::warn("said before the folder was known");
    EXPECT_FALSE(std::filesystem::exists(dir / "early.log"));
    ASSERT_TRUE(eng::logToFolder(dir.string()));
    spdlog::warn("said after");
    spdlog::default_logger()->flush();
    std::ifstream in(dir / "early.log");
    std::stringstream text;
    text << in.rdbuf();
    const size_t before = text.str().find("said before the folder was known");
    ASSERT_NE(before, std::string::npos) << text.str();
    // Held lines are written ahead of later ones, so the file keeps the order in which they were
    // said.
    EXPECT_LT(before, text.str().find("said after"));

    eng::startLog("kept off");
    spdlog::warn("not for any file");
    // An empty folder name means no file, and the result is false just as for a folder that cannot
    // be used.
    EXPECT_FALSE(eng::logToFolder(""));
    spdlog::warn("nor this");
    EXPECT_FALSE(std::filesystem::exists(dir / "kept off.log"));
    std::filesystem::remove_all(dir);
}
