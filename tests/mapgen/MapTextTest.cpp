#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "tests/mapgen/MapgenTestSupport.hpp"
#include "tools/mapgen/MapSize.hpp"
#include "tools/mapgen/MapText.hpp"

namespace mapgen::test {
namespace {

// 3 x 2 cells, start (1, 0), dirt at (2, 1), mountains at (0, 1) and (2, 0), food at (1, 1).
const std::string smallMap = "1\t0\n3\t2\n0\n0\n0\n0\n0\n14\n0\t2\n0\t1\n2\t0\n1\t1\n1\t1\n";

TEST(MapText, ReadsAWellFormedText) {
    std::string error;
    const auto map = checkMapText(smallMap, 2, 4, &error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->startX, 1);
    EXPECT_EQ(map->width, 3);
    EXPECT_EQ(map->height, 2);
    EXPECT_EQ(map->ground[5], 14);
    ASSERT_EQ(map->objects.size(), 3u);
    EXPECT_EQ(map->objects[1].x, 2);
    EXPECT_EQ(map->objects[2].type, 1);
}

TEST(MapText, RejectsEveryBrokenRuleWithItsLine) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::string ground = "0\n0\n0\n0\n0\n14\n";
    const Case cases[] = {
        {"", "line 1: the text ends early"},
        {"1\t0\n3\t2\n" + ground + "0\t2\n0\t1\n2\t0", "line 11: the last line has no line feed"},
        {"1 0\n3\t2\n" + ground, "line 1: \"1 0\" is not"},
        {"1\t\t0\n3\t2\n" + ground, "line 1: \"\" is not"},
        {"1\t0\n3\t2\t1\n" + ground, "line 2: the size needs 2"},
        {"1\t0\n3\t2\n" + ground + "\n", "line 9: blank line"},
        {"1\t0\n3\t0\n", "line 2: map size 3 x 0 out of range"},
        {"5\t0\n3\t2\n" + ground, "line 1: start cell outside"},
        {"1\t0\n3\t2\n0\n0\n0\n0\n0\n23\n", "line 8: ground piece 23"},
        {"1\t0\n3\t2\n0\n0\n0\n0\n0\n", "line 8: the text ends early"},
        {"1\t0\n3\t2\n" + ground + "7\t1\n0\t0\n", "line 9: type 7 outside 0 to 6"},
        {"1\t0\n3\t2\n" + ground + "1\t0\n", "line 9: group of 0"},
        {"1\t0\n3\t2\n" + ground + "1\t1\n0\t0\n0\t1\n1\t1\n", "line 11: type 0 not in ascending"},
        {"1\t0\n3\t2\n" + ground + "0\t1\n3\t0\n", "line 10: object outside"},
        {"1\t0\n3\t2\n" + ground + "0\t2\n2\t0\n0\t1\n", "line 11: objects not in scan order"},
        {"1\t0\n3\t2\n" + ground + "0\t1\n2\t0\n1\t1\n2\t0\n", "line 12: second object"},
        {"1\t0\r\n3\t2\n" + ground, "carriage return"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(checkMapText(c.text, 2, 4, &error)) << c.expected;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
    }
}

TEST(MapSize, AcceptsOnlyTilingSizesThatPathClearingCanUse) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"128x128", true},  {"32x32", true},     {"336x336", true},  {"512x16", true},
        {"16x16", false},   {"352x352", false},  {"100x128", false}, {"128x", false},
        {"x128", false},    {"-16x32", false},   {"128X128", false}, {"128x128x1", false},
        {"16x1024", false}, {"65536x16", false}, {"0x0", false},     {"", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(parseMapSize(c.text, &error).has_value(), c.ok) << c.text << ": " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
    EXPECT_THROW(MapGenerator(16, 16), std::invalid_argument);
}

TEST(MapLand, NamesThatCouldLeaveTheOutputFolderAreRefused) {
    for (const char* name : {"", ".", "..", "a/b", "..\\x", "x\ny"})
        EXPECT_TRUE(landError({name, 2, 4})) << name;
    EXPECT_FALSE(landError({"Desert", 2, 3}));
    EXPECT_TRUE(landError({"Desert", 0, 3}));
    EXPECT_TRUE(landError({"Desert", 2, 0}));
    MapGenerator g(32, 32);
    EXPECT_THROW(g.GenerateMap({"../up", 2, 4}), std::invalid_argument);
}

TEST(MapText, EveryGeneratedMapPassesForEveryLandAndSize) {
    const MapLand lands[] = {meadow, desert, {"Swamp", 1, 1}, {"Many", 5, 9}};
    const MapSize sizes[] = {{128, 128}, {32, 32}, {64, 32}, {256, 128}};
    for (const MapLand& land : lands) {
        for (const MapSize& size : sizes) {
            MapGenerator g(size.width, size.height);
            g.SetVariables(land.name);
            eng::Random::seed(static_cast<uint32_t>(size.width * 7 + land.foodCount));
            for (int n = 0; n < 2; ++n) {
                const std::string text = g.GenerateMap(land);
                std::string error;
                const auto map = checkMapText(text, land.foodCount, land.decorationCount, &error);
                ASSERT_TRUE(map) << land.name << " " << size.width << "x" << size.height << ": "
                                 << error;
                EXPECT_EQ(map->width, size.width);
                EXPECT_EQ(map->height, size.height);
                // Objects stand on grass or dirt, never on water.
                for (const MapObject& o : map->objects) {
                    const int piece = map->ground[static_cast<size_t>(o.x) * map->height + o.y];
                    EXPECT_TRUE(piece == 0 || piece >= 14) << o.x << "," << o.y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace mapgen::test
