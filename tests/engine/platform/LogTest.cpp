#include "engine/platform/Log.hpp"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include "tests/support/Scratch.hpp"

TEST(Log, GoesToAFileInTheDataFolder) {
    const auto dir = hatchling::test::scratch();
    EXPECT_TRUE(eng::startLog(dir.string(), "mygame"));
    spdlog::warn("a line for the file {}", 42);
    spdlog::default_logger()->flush();
    std::ifstream in(dir / "mygame.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("a line for the file 42"), std::string::npos);

    EXPECT_FALSE(eng::startLog((dir / "missing" / "deeper").string(), "mygame"));  // stderr only
    spdlog::info("still logging");
    EXPECT_FALSE(eng::startLog("", "mygame"));
    std::filesystem::remove_all(dir);
}
