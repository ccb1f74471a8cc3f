/*
 * Checks the steps that put lakes, rivers, mountains, dirt, decoration and fruit trees on a map.
 * Most tests take an all-grass generator, seed its random source, run one step and read the
 * generator's arrays directly. Some run a second Random from the same seed to learn what the step
 * drew, so they depend on the order and number of draws as well as on the result. The last two
 * fill the map beforehand and expect a GenerationError.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Random.hpp"
#include "tests/mapgen/MapgenTestSupport.hpp"

namespace mapgen::test {
namespace {

using eng::Random;

// Whether the lake drawn from this seed has a column whose rows run from low up to high ≤ low.
bool lakeHasEmptyColumn(uint32_t seed, int& columns) {
    Random random(seed);
    columns = random.range(5, 15);
    // The draws here must keep CreateLake's order, or the prediction is for another lake. The
    // upper bound shrinks as the lake gets longer: 8 columns give 8 - 2 = 6.
    int low = 0, high = random.range(1, 8 - columns / 4);
    bool empty = false;
    for (int i = 0; i < columns; ++i) {
        // Tested before the bounds move, so the values reached after the last column do not count.
        empty |= high <= low;
        // Declarators are evaluated left to right, which fixes the draw order; within a single
        // expression it would be unspecified.
        const int b = random.range(-1, 2), c = random.range(-1, 2);
        const int d = random.range(-1, 2), e = random.range(-1, 2);
        low += 2 * b + c;
        high += 2 * d + e;
    }
    return empty;
}

TEST(Lake, EveryColumnDrawsFourNumbersEvenWhenItPaintsNothing) {
    int checked = 0;
    for (uint32_t seed = 1; seed < 300 && checked < 5; ++seed) {
        int columns = 0;
        if (!lakeHasEmptyColumn(seed, columns)) continue;
        ++checked;
        MapGenerator g = emptyMap(128, 128);
        g.random.seed(seed);
        g.CreateLake(60, 60);
        // The next raw value shows how far the random source has advanced, whatever the lake looks
        // like.
        const uint32_t next = g.random.nextU32();

        Random replay(seed);
        // Two draws for the length and the first height, then four per column: 8 columns make 34.
        // This holds only while one range call takes one raw value.
        for (int n = 0; n < 2 + 4 * columns; ++n)
            replay.nextU32();
        EXPECT_EQ(replay.nextU32(), next) << "seed " << seed;
        EXPECT_GT(count(g.groundTypes, MapGenerator::water), 0);
    }
    // Without this the test would pass with nothing checked if no seed below 300 gave an empty
    // column.
    EXPECT_EQ(checked, 5);
}

TEST(Lake, PaintsOnlyInsideTheMap) {
    MapGenerator g = emptyMap();
    g.random.seed(3);
    g.CreateLake(30, 31);  // columns run off the east edge
    EXPECT_GT(count(g.groundTypes, MapGenerator::water), 0);
    EXPECT_EQ(g.groundTypes.size(), 32u * 32u);
}

TEST(River, ThatStepsOffTheMapAtOnceLeavesNoWater) {
    // A seed whose first value makes the first step an exit step.
    uint32_t seed = 1;
    for (;; ++seed)
        if (Random(seed).value() > 0.5f) break;
    MapGenerator g = emptyMap();
    g.ground(0, 5) = MapGenerator::water;  // a lake's edge cell on the west border
    g.random.seed(seed);
    g.CreateRiver(0, 5, -1, false);
    // The one water cell is the one set above, so the river painted nothing and left the lake's
    // edge alone.
    EXPECT_EQ(count(g.groundTypes, MapGenerator::water), 1);
}

TEST(River, RunsUntilItLeavesTheMapInOneCellSteps) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        MapGenerator g = emptyMap(128, 128);
        g.random.seed(seed);
        // Seeds 1, 2, 3 and 6 already pair both directions with the flag on and off.
        g.CreateRiver(64, 64, seed % 2 ? 1 : -1, seed % 3 == 0);
        const int water = count(g.groundTypes, MapGenerator::water);
        // At least the cells from the centre to an edge, each step painting a 2 x 2 square.
        EXPECT_GE(water, 64) << "seed " << seed;
    }
}

TEST(MountainRange, IsARhombusThreeCellsApartThinningToTheEast) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        MapGenerator g = emptyMap(128, 128);
        // Replays the first draw of the range, which sets how many steps the rhombus reaches from
        // its centre.
        const int end = Random(seed).range(1, 4);
        g.random.seed(seed);
        g.CreateMountainRange(64, 64, 3);
        for (int x = 0; x < 128; ++x) {
            for (int y = 0; y < 128; ++y) {
                if (g.environmentTypes[g.index(x, y)] == 0) continue;
                ASSERT_EQ(g.environmentTypes[g.index(x, y)], 1);
                // A negative remainder is also nonzero in C++, so this works west of the centre
                // too. It makes the divisions by 3 below exact.
                ASSERT_EQ((x - 64) % 3, 0);
                ASSERT_EQ((y - 64) % 3, 0);
                const int i = (x - 64) / 3, k = (y - 64) / 3;
                EXPECT_LE(std::abs(i) + std::abs(k), end) << "seed " << seed;
                // Columns start at i = -end, so i + end counts them from 0. With end = 3, i = 2
                // gives 5, the sixth column, which must be empty; with end = 2 the sum never
                // passes 4.
                EXPECT_LE(i + end, 4) << "the sixth column has a gap chance above 1";
            }
        }
    }
}

TEST(MountainRange, LosesMountainsOverWaterSilently) {
    MapGenerator g = emptyMap(128, 128);
    // Only the occupation grid is marked and the ground stays grass: a taken cell is enough to
    // refuse a mountain.
    for (int y = 0; y < 128; ++y)
        g.grid[g.index(64, y)] = 1;  // a taken column
    g.random.seed(5);
    g.CreateMountainRange(64, 64, 3);
    for (int y = 0; y < 128; ++y) {
        EXPECT_EQ(g.environmentTypes[g.index(64, y)], 0);
        // The lost mountains must not be shifted one cell aside either.
        EXPECT_EQ(g.environmentTypes[g.index(65, y)], 0);
    }
}

TEST(Features, StartCellHasAFreeFiveByFiveSquare) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        MapGenerator g = builtMeadow(128, seed);
        // Path clearing frees cells, dirt takes none; objects planted later avoid no start
        // square, so test the square against water and mountains, which come before.
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                const int at = g.index(g.playerPositionX + dx, g.playerPositionY + dy);
                EXPECT_NE(g.groundTypes[at], MapGenerator::water);
                EXPECT_NE(g.environmentTypes[at], 1);
            }
        }
    }
}

TEST(Features, DesertHasFewerLakesAndRivers) {
    MapGenerator g(128, 128);
    g.SetVariables("Desert");
    EXPECT_EQ(g.jezioro.ilosc, 4);
    EXPECT_EQ(g.rzeka.ilosc, 1);
    // The same generator is switched over, so SetVariables has to set both counts again and not
    // keep the desert's.
    g.SetVariables("Forest");
    EXPECT_EQ(g.jezioro.ilosc, 8);
    EXPECT_EQ(g.rzeka.ilosc, 3);
}

TEST(Features, DecorationFillsEveryEmptyFourByFourBlock) {
    MapGenerator g = emptyMap();
    g.SetEnvironmentType(1, 1, 1, 0);  // block (0, 0) has a taken cell
    g.random.seed(9);
    g.CreateDecoration();
    for (int bx = 0; bx < 8; ++bx) {
        for (int by = 0; by < 8; ++by) {
            int objects = 0;
            for (int x = 4 * bx; x < 4 * bx + 4; ++x) {
                for (int y = 4 * by; y < 4 * by + 4; ++y) {
                    const int t = g.environmentTypes[g.index(x, y)];
                    // Block (0, 0) is left out because its mountain, type 1, would fail the range
                    // check below.
                    if (t == 0 || (bx == 0 && by == 0)) continue;
                    EXPECT_GE(t, 2 + 2);  // after the land's two food sources
                    EXPECT_LT(t, 2 + 2 + 4);
                    ++objects;
                }
            }
            if (bx != 0 || by != 0) {
                EXPECT_EQ(objects, 1);
            }
        }
    }
}

TEST(Features, AMapWithNoGrassFailsTheDirtPlacementInsteadOfHanging) {
    MapGenerator g = emptyMap();
    std::fill(g.groundTypes.begin(), g.groundTypes.end(), MapGenerator::water);
    g.random.seed(1);
    EXPECT_THROW(g.CreateDirt(), GenerationError);
}

TEST(Features, AFullBlockFailsTheFruitTreesInsteadOfHanging) {
    MapGenerator g = emptyMap();
    std::fill(g.grid.begin(), g.grid.end(), 1);
    g.random.seed(1);
    try {
        g.CreateFruitTrees();
        FAIL() << "no error";
    } catch (const GenerationError& e) {
        EXPECT_NE(std::string(e.what()).find("fruit tree"), std::string::npos) << e.what();
    }
    // The flag makes GetFreeSurface weigh blocks by the stored occupation, so it must be cleared
    // even when placement ends in an exception, or later searches would use stale numbers.
    EXPECT_FALSE(g.arraySet);
}

}  // namespace
}  // namespace mapgen::test
