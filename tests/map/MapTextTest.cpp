/*
 * Checks the map text parser against good, loose and broken texts. A text holds a start cell, a
 * size, one ground index per cell and then groups of a type, a count and that many cells. Lenient
 * mode takes what can be built, strict mode only the generator's own form, and a refusal carries a
 * line counted from 1 and a reason. A result must be tested for success before its map is read.
 */
#include <gtest/gtest.h>

#include "map/MapText.hpp"

namespace {

// The 3 x 2 example: start (1, 0), dirt at (2, 1), mountains at (0, 1) and (2, 0), food at (1, 1).
const std::string example = "1\t0\n3\t2\n0\n0\n0\n0\n0\n14\n0\t2\n0\t1\n2\t0\n1\t1\n1\t1\n";
const std::string header = "1\t0\n3\t2\n";
const std::string ground = "0\n0\n0\n0\n0\n14\n";
// 23 grounds, 2 foods and 3 decorations: ground indices run from 0 to 22 and the highest group
// type is 2 + 3 = 5.
const LandShape land{23, 2, 3};

}  // namespace

TEST(MapText, ReadsTheWorkedExampleInBothModes) {
    for (const MapTextMode mode : {MapTextMode::Lenient, MapTextMode::Strict}) {
        const MapTextResult map = ParseMapText(example, land, mode);
        ASSERT_TRUE(map) << map.error.Describe();
        EXPECT_EQ(map->start, glm::ivec2(1, 0));
        EXPECT_EQ(map->width, 3);
        EXPECT_EQ(map->height, 2);
        // Ground is stored by column: x * height + y gives 2 * 2 + 1 = 5, the sixth ground line,
        // which is 14.
        EXPECT_EQ(map->GroundAt(2, 1), 14);
        EXPECT_EQ(map->GroundAt(1, 1), 0);
        ASSERT_EQ(map->groups.size(), 2u);
        EXPECT_EQ(map->groups[0].type, 0);
        EXPECT_EQ(map->groups[0].cells, (std::vector<glm::ivec2>{{0, 1}, {2, 0}}));
        EXPECT_EQ(map->groups[1].type, 1);
        EXPECT_EQ(map->groups[1].cells, (std::vector<glm::ivec2>{{1, 1}}));
    }
}

TEST(MapText, LenientTakesGroupsInAnyFormTheBuilderCanBuild) {
    const std::string text =
        "0\t0\n1\t1\n0\n"
        "4\t0\n"
        "-3\t-2\n"
        "5\t1\n0\t0\n"
        "-1\t1\n0\t0\n";
    const MapTextResult map = ParseMapText(text, land);
    ASSERT_TRUE(map) << map.error.Describe();
    ASSERT_EQ(map->groups.size(), 4u);
    EXPECT_TRUE(map->groups[0].cells.empty());
    EXPECT_TRUE(map->groups[1].cells.empty()) << "a negative count reads no positions";
    EXPECT_EQ(map->groups[2].type, 5) << "F + E, the last decoration";
    EXPECT_EQ(map->groups[3].type, -1);
    EXPECT_EQ(map->groups[3].cells, (std::vector<glm::ivec2>{{0, 0}})) << "a shared cell";
}

// What strict refuses that lenient takes: every departure from the generator's own form.
TEST(MapText, StrictRefusesWhatLenientForgives) {
    struct Case {
        std::string text;
        int line;
        const char* reasonPart;
    };
    // Scan order is by column, then row, so (0, 1) comes before (2, 0), and a repeated cell breaks
    // the order as well. Types must rise strictly from group to group, which also rules out using
    // one twice. The last case keeps both rules and fails only because two groups share (2, 0).
    const Case cases[] = {
        {example + "\n", 14, "empty line"},
        {example + "\r\n", 14, "carriage return"},
        {example.substr(0, example.size() - 1), 13, "no line feed"},
        {"1\t0\r\n3\t2\n" + ground, 1, "carriage return"},
        {"1\t0\t7\n3\t2\n" + ground, 1, "needs 2 numbers, the line has 3"},
        {"01\t0\n3\t2\n" + ground, 1, "\"01\" is not written"},
        {"1\t-0\n3\t2\n" + ground, 1, "\"-0\" is not written"},
        {header + ground + "1\t0\n", 9, "at least 1"},
        {header + ground + "-1\t1\n0\t0\n", 9, "below 0"},
        {header + ground + "1\t1\n0\t0\n0\t1\n1\t1\n", 11, "types go up"},
        {header + ground + "1\t1\n0\t0\n1\t1\n1\t1\n", 11, "types go up"},
        {header + ground + "0\t2\n2\t0\n0\t1\n", 11, "scan order"},
        {header + ground + "0\t2\n0\t1\n0\t1\n", 11, "scan order"},
        {header + ground + "0\t1\n2\t0\n1\t1\n2\t0\n", 12, "already holds"},
    };
    for (const Case& c : cases) {
        // The text must pass in lenient mode first, or the strict refusal could come from a plain
        // error.
        EXPECT_TRUE(ParseMapText(c.text, land)) << c.text;
        const MapTextResult strict = ParseMapText(c.text, land, MapTextMode::Strict);
        ASSERT_FALSE(strict) << c.text;
        EXPECT_EQ(strict.error.line, c.line) << c.text;
        EXPECT_NE(strict.error.reason.find(c.reasonPart), std::string::npos)
            << c.text << " gave: " << strict.error.reason;
    }
}

TEST(MapText, BrokenTextsNameTheLineAndReasonInBothModes) {
    struct Case {
        const char* text;
        int line;
        const char* reasonPart;
    } cases[] = {
        {"", 1, "ends"},
        {"1\t0\n", 2, "ends"},
        {"1\tx\n3\t2\n", 1, "not a whole number"},
        {"1\t0\n3\n", 2, "needs 2"},
        {"1\t0\n0\t2\n", 2, "not positive"},
        {"1\t0\n-3\t2\n", 2, "not positive"},
        {"1\t0\n1025\t2\n", 2, "over 1024"},
        {"0\t0\n1\t2\n0\n", 4, "ends"},
        {"0\t0\n1\t2\n0\n23\n", 4, "ground index 23"},
        {"0\t0\n1\t2\n0\n-1\n", 4, "ground index -1"},
        {"0\t0\n1\t1\n0\n6\t1\n", 4, "type 6"},
        {"0\t0\n1\t1\n0\n1\t2\n0\t0\n", 6, "ends"},
        {"0\t0\n1\t1\n0\n1\t1\n1\t0\n", 5, "outside"},
        {"0\t0\n1\t1\n0\n1\t1\n0\t-1\n", 5, "outside"},
        {"0\t0\n1\t1\n0\n1\t1\n0\t 1\n", 5, "not a whole number"},
        {"0\t0\n1\t1\n0\n1\t1\n0\t\t0\n", 5, "\"\" is not"},
        {"0\t0\n1\t1\n0\n99999999999\t1\n", 4, "not a whole number"},
        // A start outside the map would overflow the builder's cell-to-world multiply.
        {"1073741824\t0\n1\t1\n0\n", 1, "start cell (1073741824, 0) is outside the 1 x 1 map"},
        {"1\t0\n1\t2\n0\n0\n", 1, "start cell (1, 0) is outside"},
        {"0\t-1\n1\t2\n0\n0\n", 1, "start cell (0, -1) is outside"},
    };
    for (const MapTextMode mode : {MapTextMode::Lenient, MapTextMode::Strict}) {
        for (const auto& c : cases) {
            const MapTextResult map = ParseMapText(c.text, land, mode);
            ASSERT_FALSE(map) << c.text;
            EXPECT_EQ(map.error.line, c.line) << c.text;
            EXPECT_NE(map.error.reason.find(c.reasonPart), std::string::npos)
                << c.text << " gave: " << map.error.reason;
        }
    }
}

TEST(MapText, TheLargestMapReads) {
    // Uses the far corner for the start, the last ground cell and a mountain, so the highest
    // index, 1023 * 1024 + 1023 = 1048575, is reached.
    std::string text = "1023\t1023\n1024\t1024\n";
    for (int i = 0; i < maxMapSide * maxMapSide; ++i)
        text += "0\n";
    text += "0\t1\n1023\t1023\n";
    const MapTextResult map = ParseMapText(text, land, MapTextMode::Strict);
    ASSERT_TRUE(map) << map.error.Describe();
    EXPECT_EQ(map->GroundAt(1023, 1023), 0);
}
