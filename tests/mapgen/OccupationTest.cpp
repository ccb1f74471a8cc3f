#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>

#include "engine/core/Random.hpp"
#include "tests/mapgen/MapgenTestSupport.hpp"

namespace mapgen::test {
namespace {

TEST(Occupation, WeightsGrowWithTheSizeAndTheMapEdgeCountsAsTaken) {
    MapGenerator g = emptyMap();
    EXPECT_EQ(g.IsEnvironmentOccupied(0, 0, 3), 49);  // part of the 3 x 3 square is off the map
    EXPECT_EQ(g.IsEnvironmentOccupied(1, 1, 3), 0);
    EXPECT_EQ(g.IsEnvironmentOccupied(0, 0, 0), 0);
    EXPECT_EQ(g.IsEnvironmentOccupied(1, 1, 4), 81);  // 5 x 5 square reaches x = -1
    EXPECT_EQ(g.IsEnvironmentOccupied(31, 31, 0), 0);

    g.grid[g.index(10, 10)] = 1;
    EXPECT_EQ(g.IsEnvironmentOccupied(10, 10, 0), 1);
    EXPECT_EQ(g.IsEnvironmentOccupied(11, 11, 3), 49);
    EXPECT_EQ(g.IsEnvironmentOccupied(12, 12, 3), 0);
    EXPECT_EQ(g.IsEnvironmentOccupied(12, 12, 4), 81);
}

TEST(Occupation, SetEnvironmentTypeTakesItsSquareOrNothing) {
    MapGenerator g = emptyMap();
    g.SetEnvironmentType(5, 5, 1, 3);
    EXPECT_EQ(g.environmentTypes[g.index(5, 5)], 1);
    EXPECT_EQ(count(std::vector<int>(g.grid.begin(), g.grid.end()), 1), 9);
    EXPECT_TRUE(g.grid[g.index(4, 6)]);

    // Overlapping square: refused silently.
    g.SetEnvironmentType(7, 5, 1, 3);
    EXPECT_EQ(g.environmentTypes[g.index(7, 5)], 0);
    EXPECT_EQ(count(std::vector<int>(g.grid.begin(), g.grid.end()), 1), 9);

    g.SetEnvironmentType(8, 5, 4, 0);
    EXPECT_EQ(g.environmentTypes[g.index(8, 5)], 4);
    EXPECT_EQ(g.IsFoodOccupied(8, 5, 0), 1);
    EXPECT_EQ(g.IsFoodOccupied(5, 5, 0), 0);  // a mountain is no food source
}

TEST(Occupation, OccupationInfoSumsPerBlock) {
    MapGenerator g = emptyMap();
    g.ground(3, 3) = MapGenerator::water;
    g.ground(20, 4) = MapGenerator::water;
    g.ground(21, 4) = MapGenerator::water;
    g.ground(31, 31) = MapGenerator::water;
    const std::vector<int> occ = g.GetOccupationInfo(16, &MapGenerator::IsGroundOccupied, 0);
    EXPECT_EQ(occ, (std::vector<int>{1, 0, 2, 1}));  // blocks (0,0), (0,1), (1,0), (1,1)
}

TEST(Occupation, FreeSurfaceFindsTheEmptiestBlock) {
    MapGenerator g = emptyMap();
    for (int x = 0; x < 32; ++x) {
        for (int y = 0; y < 32; ++y) {
            if (x >= 16 && y < 16) continue;  // block (1, 0) stays dry
            g.ground(x, y) = MapGenerator::water;
        }
    }
    for (int seed = 1; seed <= 20; ++seed) {
        g.random.seed(seed);
        int bx = -1, by = -1;
        g.GetFreeSurface(16, bx, by, &MapGenerator::IsGroundOccupied, 0);
        EXPECT_EQ(bx, 1);
        EXPECT_EQ(by, 0);
    }
}

TEST(Occupation, CrowdedBlocksDoNotSetTheMinimumWhileFruitTreesArePlaced) {
    MapGenerator g = emptyMap();
    // Food sources per block: (0,0) none, (0,1) two, (1,0) and (1,1) five each.
    for (int n = 0; n < 2; ++n)
        g.environmentTypes[g.index(n, 20)] = 2;
    for (int n = 0; n < 5; ++n)
        g.environmentTypes[g.index(20 + n, 3)] = 3;
    for (int n = 0; n < 5; ++n)
        g.environmentTypes[g.index(20 + n, 20)] = 2;
    // Block (0, 0) has 204 taken cells or more: it is left out of the minimum (now 2), yet it
    // may still be drawn because its count is below that minimum.
    g.arraySet = true;
    g.array = {204, 0, 0, 0};
    bool sawLeftOut = false, sawEligible = false;
    for (int seed = 1; seed <= 40; ++seed) {
        g.random.seed(seed);
        int bx = -1, by = -1;
        g.GetFreeSurface(16, bx, by, &MapGenerator::IsFoodOccupied, 0);
        ASSERT_EQ(bx, 0);
        sawLeftOut |= by == 0;
        sawEligible |= by == 1;
    }
    EXPECT_TRUE(sawLeftOut);
    EXPECT_TRUE(sawEligible);

    g.arraySet = false;  // without the occupation, only the block with no food qualifies
    for (int seed = 1; seed <= 10; ++seed) {
        g.random.seed(seed);
        int bx = -1, by = -1;
        g.GetFreeSurface(16, bx, by, &MapGenerator::IsFoodOccupied, 0);
        EXPECT_EQ(bx * 2 + by, 0);
    }
}

// One free block among 21,504 (the largest side the game builds): the first 10,000 draws often
// miss it, then one more block is kept whatever it holds and the miss is logged.
TEST(Occupation, FreeSurfaceGivesUpAfterTenThousandMisses) {
    MapGenerator g(1024, 336);
    std::fill(g.groundTypes.begin(), g.groundTypes.end(), MapGenerator::water);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y)
            g.ground(x, y) = MapGenerator::grass;
    }
    std::ostringstream log;
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>(
        "test", std::make_shared<spdlog::sinks::ostream_sink_st>(log)));
    spdlog::set_pattern("%v");
    int fallbacks = 0;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        g.random.seed(seed);
        int bx = -1, by = -1;
        g.GetFreeSurface(4, bx, by, &MapGenerator::IsGroundOccupied, 0);
        const uint32_t next = g.random.nextU32();
        eng::Random replay(seed);
        for (int n = 0; n < 2 * 10001; ++n)
            replay.nextU32();
        const bool fellBack = replay.nextU32() == next;
        fallbacks += fellBack;
        if (!fellBack) {
            EXPECT_EQ(bx, 0);
            EXPECT_EQ(by, 0);
        }
    }
    spdlog::set_default_logger(previous);
    EXPECT_GT(fallbacks, 0);
    std::string expected;
    for (int n = 0; n < fallbacks; ++n)
        expected += "!!!!!!!!!!!!!!!!!!\t\t0\t\tTrue\n";
    EXPECT_EQ(log.str(), expected);
}

}  // namespace
}  // namespace mapgen::test
