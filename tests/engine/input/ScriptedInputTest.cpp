#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "tests/engine/platform/OutsideFiles.hpp"

using namespace eng;

TEST(ScriptedInput, RejectsBrokenLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;  // a part of the message
    };
    const std::vector<Case> cases = {
        {"x key q down", "line 1: a line starts with its frame number"},
        {"-1 key q down", "frame number"},
        {"999999999999 key q down", "frame number"},
        {"\n\n3", "line 3: an event follows"},
        {"0 key nope down", "unknown key \"nope\""},
        {"0 key q sideways", "down or up"},
        {"0 touch 1 down 10", "position"},
        {"0 touch -1 down 1 1", "id of 0 or more"},
        {"0 touch 1 hover 1 1", "down, move, up or cancel"},
        {"0 touch 1 down 1 nan", "position"},
        {"0 touch 1 down 1 1e30", "position"},
        {"0 mouse down 5 1 1", "button 0-2"},
        {"0 axis Horizontal 1.5", "[-1, 1]"},
        {"0 axis Depth 0", "Horizontal|Vertical"},
        {"0 button Z down", "A|X|Y|B|Back"},
        {"0 screen 0 720", "at least 1"},
        {"0 screen 12.5 720", "whole"},
        {"0 teleport", "unknown event \"teleport\""},
        {"0 drop   # no path", "drop needs the path"},
    };
    for (const Case& c : cases) {
        const auto r = ScriptedInput::parse(c.text);
        EXPECT_FALSE(r.script) << c.text;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " -> " << r.error;
    }
}

TEST(ScriptedInput, ReplaysInFrameOrderKeepingLineOrderWithinAFrame) {
    auto r = ScriptedInput::parse(
        "# comment only\n\n 2 key q up\r\n0 key q down   # trailing comment\n"
        "2 key e down\n\t1 screen 800 600\n");
    ASSERT_TRUE(r.script) << r.error;
    EXPECT_EQ(r.script->lastFrame(), 2u);
    Input in;
    in.setBackend(std::move(r.script));
    in.advance();
    EXPECT_TRUE(in.getKeyDown(Key::Q));
    EXPECT_FALSE(in.backend()->finished());
    in.advance();
    EXPECT_EQ(in.screenWidth(), 800);
    EXPECT_EQ(in.screenHeight(), 600);
    in.advance();
    EXPECT_TRUE(in.getKeyUp(Key::Q));
    EXPECT_TRUE(in.getKeyDown(Key::E));
    EXPECT_TRUE(in.backend()->finished());
}

// A drop line hands the rest of the line over as the path, spaces and all, for one frame.
TEST(ScriptedInput, ADroppedFileIsSeenForOneFrame) {
    auto r = ScriptedInput::parse("1 drop  /tmp/my cards/creature 1.png \n1 drop b.png\n");
    ASSERT_TRUE(r.script) << r.error;
    Input in;
    in.setBackend(std::move(r.script));
    in.advance();
    EXPECT_TRUE(in.droppedFiles().empty());
    in.advance();
    EXPECT_EQ(in.droppedFiles(),
              (std::vector<std::string>{"/tmp/my cards/creature 1.png", "b.png"}));
    in.advance();
    EXPECT_TRUE(in.droppedFiles().empty());
}

TEST(ScriptedInput, FramesCountFromAttachment) {
    auto r = ScriptedInput::parse("0 button A down\n");
    ASSERT_TRUE(r.script);
    Input in;
    in.advance();
    in.advance();
    in.setBackend(std::move(r.script));
    in.advance();
    EXPECT_TRUE(in.getButtonDown("A"));
}

TEST(ScriptedInput, LoadsAFileAndReportsAMissingOne) {
    const std::string path = testing::TempDir() + "input_script_test.txt";
    {
        std::ofstream f(path);
        f << "0 touch 0 down 4 5\n1 key nope down\n";
    }
    auto bad = ScriptedInput::load(path);
    EXPECT_FALSE(bad.script);
    EXPECT_NE(bad.error.find(path + ": line 2"), std::string::npos) << bad.error;
    {
        std::ofstream f(path);
        f << "0 touch 0 down 4 5\n";
    }
    auto good = ScriptedInput::load(path);
    EXPECT_TRUE(good.script) << good.error;
    std::remove(path.c_str());

    auto missing = ScriptedInput::load(path);
    EXPECT_FALSE(missing.script);
    EXPECT_NE(missing.error.find(path), std::string::npos) << missing.error;
}

TEST(ScriptedInput, OnlySmallRegularFilesAreRead) {
    testfiles::OutsideFiles files("script");
    for (const auto& c : files.refused()) {
        auto r = ScriptedInput::load(c.path);
        EXPECT_FALSE(r.script) << c.what;
        EXPECT_NE(r.error.find(c.path), std::string::npos) << c.what << ": " << r.error;
    }
    auto empty = ScriptedInput::load(files.empty());
    ASSERT_TRUE(empty.script) << empty.error;
    EXPECT_TRUE(empty.script->finished());
}
