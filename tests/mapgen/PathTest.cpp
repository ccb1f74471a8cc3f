#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "tests/mapgen/MapgenTestSupport.hpp"

namespace mapgen::test {
namespace {

using eng::Random;

// A ring of taken cells around (cx, cy), `radius` cells out.
void ring(MapGenerator& g, int cx, int cy, int radius) {
    for (int d = -radius; d <= radius; ++d) {
        g.grid[g.index(cx + d, cy - radius)] = 1;
        g.grid[g.index(cx + d, cy + radius)] = 1;
        g.grid[g.index(cx - radius, cy + d)] = 1;
        g.grid[g.index(cx + radius, cy + d)] = 1;
    }
}

TEST(ClearPath, TestsTwentyFourCandidatesOnADefaultMap) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        MapGenerator g = builtMeadow(128, seed);
        EXPECT_EQ(g.pathTests, 24);
        EXPECT_LE(g.pathsCarved, 4);
    }
}

TEST(ClearPath, OpensAClosedRingAroundTheStart) {
    MapGenerator g = emptyMap(128, 128);
    g.playerPositionX = 64;
    g.playerPositionY = 64;
    ring(g, 64, 64, 10);
    ASSERT_FALSE(g.FindPath({64, 64}, {0, 0}, true));
    g.random.seed(2);
    g.ClearPath();
    EXPECT_EQ(g.pathTests, 24);
    // The first carved path opens the ring, so later sides may find everything reachable.
    EXPECT_GE(g.pathsCarved, 1);
    EXPECT_LE(g.pathsCarved, 4);
    EXPECT_TRUE(g.FindPath({64, 64}, {0, 0}, true));
}

// Path clearing answers its test-mode searches from one flood fill; both must agree.
TEST(FindPath, TestModeFindsExactlyTheStartsRegionOfFreeCells) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        MapGenerator g = builtMeadow(64, seed);
        const Cell start{g.playerPositionX, g.playerPositionY};
        int size = 0;
        const std::vector<uint8_t> region = g.ReachableFrom(start, size);
        ASSERT_GE(size, 25);
        for (int x = 0; x < 64; x += 3) {
            for (int y = 0; y < 64; y += 5)
                ASSERT_EQ(g.FindPath(start, {x, y}, true), region[g.index(x, y)] == 1)
                    << "seed " << seed << " cell " << x << "," << y;
        }
        EXPECT_FALSE(g.FindPath(start, {-16, 3}, true));  // off the map: never found
    }
}

TEST(FindPath, TakenCellsBlockOnlyInTestMode) {
    MapGenerator g = emptyMap();
    ring(g, 16, 16, 4);
    EXPECT_FALSE(g.FindPath({16, 16}, {2, 2}, true));
    EXPECT_TRUE(g.FindPath({16, 16}, {18, 17}, true));

    // Carving crosses the ring, paying for it, and clears the band north of its cells.
    EXPECT_TRUE(g.FindPath({16, 16}, {2, 2}, false));
    EXPECT_TRUE(g.FindPath({16, 16}, {2, 2}, true));
}

TEST(FindPath, ATargetOnATakenCellIsNeverReachedInTestMode) {
    MapGenerator g = emptyMap();
    g.ground(20, 20) = MapGenerator::water;
    g.grid[g.index(20, 20)] = 1;
    EXPECT_FALSE(g.FindPath({5, 5}, {20, 20}, true));
}

TEST(FindPath, AStartBoxedIntoFewCellsCountsAsConnected) {
    MapGenerator g = emptyMap();
    ring(g, 10, 10, 2);  // nine free cells inside
    EXPECT_TRUE(g.FindPath({10, 10}, {25, 25}, true));
    MapGenerator h = emptyMap();
    ring(h, 10, 10, 3);  // twenty-five
    EXPECT_FALSE(h.FindPath({10, 10}, {25, 25}, true));
}

TEST(FindPath, CarvingClearsObjectsAndWaterButNotTheStartBand) {
    MapGenerator g = emptyMap();
    for (int x = 0; x < 32; ++x) {
        g.ground(x, 11) = MapGenerator::water;  // a wall of water right north of the path
        g.grid[g.index(x, 11)] = 1;
    }
    g.environmentTypes[g.index(14, 11)] = 5;
    // Straight east along y = 10: the band above each path cell is row 11.
    ASSERT_TRUE(g.FindPath({10, 10}, {20, 10}, false));
    for (int x = 10; x <= 21; ++x) {
        EXPECT_EQ(g.ground(x, 11), MapGenerator::grass) << x;
        EXPECT_FALSE(g.grid[g.index(x, 11)]) << x;
    }
    EXPECT_EQ(g.environmentTypes[g.index(14, 11)], 0);
    EXPECT_EQ(g.ground(9, 11), MapGenerator::water);  // the start's own band is not carved
    EXPECT_EQ(g.ground(22, 11), MapGenerator::water);
}

}  // namespace
}  // namespace mapgen::test
