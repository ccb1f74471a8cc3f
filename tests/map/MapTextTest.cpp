#include <gtest/gtest.h>

#include "map/MapText.hpp"

namespace {

// The 3 x 2 example: start (1, 0), dirt at (2, 1), mountains at (0, 1) and (2, 0), food at (1, 1).
const char* const example = "1\t0\n3\t2\n0\n0\n0\n0\n0\n14\n0\t2\n0\t1\n2\t0\n1\t1\n1\t1\n";
const LandShape land{23, 2, 3};

}  // namespace

TEST(MapText, ReadsTheWorkedExample) {
    MapTextError error;
    auto map = MapTextReader::Read(example, land, error);
    ASSERT_TRUE(map) << error.Describe();
    EXPECT_EQ(map->start, glm::ivec2(1, 0));
    EXPECT_EQ(map->width, 3);
    EXPECT_EQ(map->height, 2);
    EXPECT_EQ(map->GroundAt(2, 1), 14);
    EXPECT_EQ(map->GroundAt(1, 1), 0);
    ASSERT_EQ(map->groups.size(), 2u);
    EXPECT_EQ(map->groups[0].type, 0);
    EXPECT_EQ(map->groups[0].cells, (std::vector<glm::ivec2>{{0, 1}, {2, 0}}));
    EXPECT_EQ(map->groups[1].type, 1);
}

TEST(MapText, GroupHeadersWithNoObjectsAndTrailingLines) {
    MapTextError error;
    const std::string text =
        "0\t0\n1\t1\n0\n"
        "4\t0\n"
        "-3\t-2\n"
        "5\t1\n0\t0\n"
        "-1\t1\n0\t0\n";
    auto map = MapTextReader::Read(text, land, error);
    ASSERT_TRUE(map) << error.Describe();
    ASSERT_EQ(map->groups.size(), 4u);
    EXPECT_TRUE(map->groups[0].cells.empty());
    EXPECT_TRUE(map->groups[1].cells.empty()) << "a negative count reads no positions";
    EXPECT_EQ(map->groups[2].type, 5) << "F + E, the last decoration";
    EXPECT_EQ(map->groups[3].type, -1);

    EXPECT_TRUE(MapTextReader::Read(std::string(example) + "\n", land, error))
        << "a trailing empty line is ignored";
    EXPECT_TRUE(MapTextReader::Read("0\t0\n1\t1\n0", land, error)) << "no final line feed";
}

TEST(MapText, BrokenTextsNameTheLineAndReason) {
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
        {"1\t0\n2000\t2\n", 2, "over 1024"},
        {"1\t0\n1\t2\n0\n", 4, "ends"},
        {"1\t0\n1\t2\n0\n23\n", 4, "ground index 23"},
        {"1\t0\n1\t2\n0\n-1\n", 4, "ground index -1"},
        {"1\t0\n1\t1\n0\n6\t1\n", 4, "type 6"},
        {"1\t0\n1\t1\n0\n1\t2\n0\t0\n", 6, "ends"},
        {"1\t0\n1\t1\n0\n1\t1\n1\t0\n", 5, "outside"},
        {"1\t0\n1\t1\n0\n1\t1\n0\t-1\n", 5, "outside"},
        {"1\t0\n1\t1\n0\n1\t1\n0\t 1\n", 5, "not a whole number"},
        {"1\t0\n1\t1\n0\n\n1\t1\n0\t0\n", 4, "not a whole number"},
        {"1\t0\n1\t1\n0\n99999999999\t1\n", 4, "not a whole number"},
    };
    for (const auto& c : cases) {
        MapTextError error;
        EXPECT_FALSE(MapTextReader::Read(c.text, land, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.reason.find(c.reasonPart), std::string::npos)
            << c.text << " gave: " << error.reason;
    }
}
