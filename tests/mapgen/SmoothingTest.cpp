/*
 * Checks how ground codes become the numbered pieces that are written to a map. SmoothTerrain
 * looks at the 3 x 3 square around one cell and either stores a fitting piece or, where none fits,
 * turns the patch to grass and returns false. ComputeGroundPieces does this for the whole map,
 * scanning on after each removal, and ends with FixWater, which mends edges that face each other.
 * The tests call these steps one by one on hand-made ground, then compare the full run with a
 * plain restart-from-zero scan on generated maps.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "tests/mapgen/MapgenTestSupport.hpp"

namespace mapgen::test {
namespace {

// Paints a rectangle with both corners included. Water also takes its cells in the grid, as the
// generator expects; other codes leave the grid alone, so painting grass over water does not free
// the cells.
void fill(MapGenerator& g, int x0, int y0, int x1, int y1, int code) {
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            g.ground(x, y) = code;
            if (code == MapGenerator::water) g.grid[g.index(x, y)] = 1;
        }
    }
}

TEST(SmoothTerrain, ALoneDirtCellFitsNoPieceAndTurnsToGrassWithItsNeighbours) {
    MapGenerator g = emptyMap();
    g.ground(10, 10) = MapGenerator::dirt;
    g.ground(11, 11) = MapGenerator::dirt;  // a diagonal neighbour goes too
    std::vector<int> pieces(g.groundTypes.size(), -1);
    // False reports a removal: cells around this one have changed, so pieces computed for them
    // earlier may be out of date.
    EXPECT_FALSE(g.SmoothTerrain(10, 10, pieces));
    EXPECT_EQ(count(g.groundTypes, MapGenerator::grass), 32 * 32);
    EXPECT_EQ(count(g.ComputeGroundPieces(), 0), 32 * 32);
}

TEST(SmoothTerrain, AWaterCrossWithTwoDryDiagonalsIsRemoved) {
    MapGenerator g = emptyMap();
    fill(g, 9, 9, 11, 11, MapGenerator::water);
    g.ground(9, 9) = MapGenerator::grass;    // south-west
    g.ground(11, 11) = MapGenerator::grass;  // north-east
    // fill marked these two as taken when they were water, so they are freed by hand to match the
    // grass.
    g.grid[g.index(9, 9)] = g.grid[g.index(11, 11)] = 0;
    // One bit per cell of the 3 x 3 square, 511 when all match. South-west is bit 1 and north-east
    // bit 256, which leaves 254.
    EXPECT_EQ(g.NeighbourBits(10, 10), 511 - 1 - 256);
    std::vector<int> pieces(g.groundTypes.size(), -1);
    EXPECT_FALSE(g.SmoothTerrain(10, 10, pieces));
    EXPECT_EQ(count(g.groundTypes, MapGenerator::water), 0);
    for (uint8_t t : g.grid)
        EXPECT_EQ(t, 0);  // water's cells become free again
}

TEST(SmoothTerrain, DirtWithOneDryDiagonalIsAnInnerCornerWrittenAsPlainDirt) {
    MapGenerator g = emptyMap();
    fill(g, 8, 8, 12, 12, MapGenerator::dirt);
    g.ground(11, 11) = MapGenerator::grass;
    std::vector<int> pieces(g.groundTypes.size(), -1);
    // Only the north-east bit is absent: 511 - 256 = 255.
    EXPECT_EQ(g.NeighbourBits(10, 10), 255);
    EXPECT_TRUE(g.SmoothTerrain(10, 10, pieces));
    // 14 is also the dirt interior. Water has a piece of its own for this shape, 13.
    EXPECT_EQ(pieces[g.index(10, 10)], 14);
}

// Pieces of a water or dirt rectangle, corner cells excepted, from its neighbourhood.
TEST(SmoothTerrain, RectanglesGetEdgesCornersAndInteriors) {
    struct Case {
        int code, interior, west, south, east, north, nw, sw, se, ne;
    };
    // Both sets keep the same order, and a dirt piece is the water piece plus 13: interior 1 and
    // 14, north-east corner 9 and 22.
    const Case cases[] = {
        {MapGenerator::water, 1, 2, 3, 4, 5, 6, 7, 8, 9},
        {MapGenerator::dirt, 14, 15, 16, 17, 18, 19, 20, 21, 22},
    };
    for (const Case& c : cases) {
        MapGenerator g = emptyMap();
        // Six cells a side keep opposite edges apart, so FixWater finds no pair to change.
        fill(g, 10, 10, 15, 15, c.code);
        const std::vector<int> p = g.ComputeGroundPieces();
        auto at = [&](int x, int y) { return p[g.index(x, y)]; };
        EXPECT_EQ(at(12, 12), c.interior);
        EXPECT_EQ(at(10, 12), c.west);
        EXPECT_EQ(at(12, 10), c.south);
        EXPECT_EQ(at(15, 12), c.east);
        EXPECT_EQ(at(12, 15), c.north);
        EXPECT_EQ(at(10, 15), c.nw);
        EXPECT_EQ(at(10, 10), c.sw);
        EXPECT_EQ(at(15, 10), c.se);
        EXPECT_EQ(at(15, 15), c.ne);
        // The transition is drawn on the water or dirt side; the grass cell next to it stays
        // plain.
        EXPECT_EQ(at(9, 12), 0);
    }
}

TEST(SmoothTerrain, WaterInnerCornersAndTheMapEdgeAsNeighbour) {
    MapGenerator g = emptyMap();
    fill(g, 0, 0, 9, 9, MapGenerator::water);  // the south-west corner of the map
    // The bite leaves (7, 7) with a single dry neighbour, (8, 8), which makes it an inner corner.
    fill(g, 8, 8, 9, 9, MapGenerator::grass);  // a bite out of its north-east corner
    const std::vector<int> p = g.ComputeGroundPieces();
    EXPECT_EQ(p[g.index(0, 0)], 1);   // off-map neighbours count as water
    EXPECT_EQ(p[g.index(7, 7)], 13);  // north-east diagonal open
    EXPECT_EQ(p[g.index(9, 3)], 4);   // east edge
}

// One pair for FixWater: piece v at (5, 5), piece u at the offset (dx, dy) from it, and what each
// must be afterwards.
struct PairCase {
    int v, dx, dy, u, cellAfter, partnerAfter;
};

class FixWaterPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(FixWaterPairs, FacingEdgesBecomeOuterCorners) {
    const PairCase c = GetParam();
    MapGenerator g = emptyMap();
    std::vector<int> p(g.groundTypes.size(), 0);
    p[g.index(5, 5)] = c.v;
    p[g.index(5 + c.dx, 5 + c.dy)] = c.u;
    // A changed partner no longer holds an edge piece, so the scan does not pair it again when it
    // gets there.
    g.FixWater(p);
    EXPECT_EQ(p[g.index(5, 5)], c.cellAfter);
    EXPECT_EQ(p[g.index(5 + c.dx, 5 + c.dy)], c.partnerAfter);
}

// In the first case a west edge (2) has an east edge (4) to its south. The strip is cut between
// them: the upper cell becomes a south-west corner (7), the lower one a north-east corner (9).
INSTANTIATE_TEST_SUITE_P(AllPairs, FixWaterPairs,
                         ::testing::Values(PairCase{2, 0, -1, 4, 7, 9}, PairCase{2, 0, 1, 4, 6, 8},
                                           PairCase{4, 0, -1, 2, 8, 6}, PairCase{4, 0, 1, 2, 9, 7},
                                           PairCase{3, -1, 0, 5, 7, 9}, PairCase{3, 1, 0, 5, 8, 6},
                                           PairCase{5, -1, 0, 3, 6, 8}, PairCase{5, 1, 0, 3, 9, 7},
                                           // not opposite edges, or not side by side as needed
                                           PairCase{2, 0, 1, 3, 2, 3}, PairCase{2, 1, 0, 4, 2, 4},
                                           PairCase{3, 0, 1, 5, 3, 5}));

TEST(FixWater, ASouthEdgeBetweenTwoNorthEdgesPairsWithBoth) {
    MapGenerator g = emptyMap();
    std::vector<int> p(g.groundTypes.size(), 0);
    p[g.index(0, 5)] = 5;
    p[g.index(1, 5)] = 3;
    p[g.index(2, 5)] = 5;
    g.FixWater(p);
    // Each match adds to the value instead of replacing it: a north edge to the west adds 4 (3 to
    // 7), one to the east adds 5 (3 to 8), and both together give 12.
    EXPECT_EQ(p[g.index(1, 5)], 3 + 4 + 5);
    // This cell lies on the west border: the scan does not start from it, but it still changes as
    // the partner of an inner cell.
    EXPECT_EQ(p[g.index(0, 5)], 9);
    EXPECT_EQ(p[g.index(2, 5)], 6);
}

TEST(FixWater, BorderCellsArePassedOver) {
    MapGenerator g = emptyMap();
    std::vector<int> p(g.groundTypes.size(), 0);
    // Away from the border this pair would become 6 and 8, and the one on the north row 8 and 6.
    p[g.index(0, 5)] = 2;  // west column
    p[g.index(0, 6)] = 4;
    p[g.index(10, 31)] = 3;  // north row
    p[g.index(11, 31)] = 5;
    const std::vector<int> before = p;
    g.FixWater(p);
    EXPECT_EQ(p, before);
}

// Scanning on from the cells a removal can change gives what a scan from (0, 0) after every
// removal gives.
TEST(SaveTerrain, ResumingNearARemovalEqualsRestartingFromTheOrigin) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        MapGenerator g(seed % 2 ? 128 : 64, 64);
        g.SetVariables(seed % 3 ? "Meadow" : "Desert");
        g.random.seed(seed);
        g.BuildMap(seed % 3 ? meadow : desert);
        // Copied before ComputeGroundPieces, which also changes groundTypes; both scans must start
        // from the same ground.
        MapGenerator naive = g;

        const std::vector<int> fast = g.ComputeGroundPieces();
        std::vector<int> slow(naive.groundTypes.size(), 0);
        int removals = 0;
        // Every removal ends both inner loops and restarts at (0, 0); the loop stops after one
        // full scan without a removal.
        for (bool again = true; again;) {
            again = false;
            for (int x = 0; x < naive.width && !again; ++x) {
                for (int y = 0; y < naive.height && !again; ++y) {
                    if (!naive.SmoothTerrain(x, y, slow)) again = true;
                }
            }
            removals += again;
        }
        // ComputeGroundPieces includes this step, so the slow result needs it before the two can
        // be compared.
        naive.FixWater(slow);
        // With no removal the two scans would be the same and the comparison would prove nothing.
        EXPECT_GT(removals, 0) << "seed " << seed;
        EXPECT_EQ(fast, slow) << "seed " << seed;
        EXPECT_EQ(g.groundTypes, naive.groundTypes) << "seed " << seed;
    }
}

TEST(NumberOfSetBits, CountsOnes) {
    EXPECT_EQ(MapGenerator::NumberOfSetBits(0), 0);
    EXPECT_EQ(MapGenerator::NumberOfSetBits(511), 9);
    // 186 = 2 + 8 + 16 + 32 + 128, the centre of the 3 x 3 square and its four direct neighbours.
    EXPECT_EQ(MapGenerator::NumberOfSetBits(186), 5);
    EXPECT_EQ(MapGenerator::NumberOfSetBits(0xFFFFFFFFu), 32);
}

}  // namespace
}  // namespace mapgen::test
