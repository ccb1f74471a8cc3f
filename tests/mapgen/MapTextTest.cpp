/*
 * Checks what the map tool accepts as size and land, and that what it then generates can be read
 * back. Sizes and land names are tried both through the functions that report an error text and
 * through MapGenerator, which throws std::invalid_argument by itself. The last test generates maps
 * for several lands and sizes and parses each in strict mode.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "map/MapText.hpp"
#include "tests/mapgen/MapgenTestSupport.hpp"
#include "tools/mapgen/MapSize.hpp"

namespace mapgen::test {
namespace {

TEST(MapSize, AcceptsOnlyTilingSizesThatPathClearingCanUse) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The limits differ by side: 1024x16 passes and 16x1024 does not. 336 to 352 and 1024 to 1040
    // are each one step of 16 across a limit, while 100 is no multiple of 16.
    const Case cases[] = {
        {"128x128", true},  {"32x32", true},     {"336x336", true},  {"512x16", true},
        {"16x16", false},   {"352x352", false},  {"100x128", false}, {"128x", false},
        {"x128", false},    {"-16x32", false},   {"128X128", false}, {"128x128x1", false},
        {"16x1024", false}, {"65536x16", false}, {"0x0", false},     {"", false},
        {"1024x16", true},  {"1040x16", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(parseMapSize(c.text, &error).has_value(), c.ok) << c.text << ": " << error;
        if (!c.ok) {
            // A refusal must also say why.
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
    // GenerateMap checks the land itself, so a caller that skips landError is still stopped.
    EXPECT_THROW(g.GenerateMap({"../up", 2, 4}), std::invalid_argument);
}

// The generator's output is in the strict form the tool checks before it keeps a map.
TEST(MapText, EveryGeneratedMapIsStrictForEveryLandAndSize) {
    const MapLand lands[] = {meadow, desert, {"Swamp", 1, 1}, {"Many", 5, 9}};
    const MapSize sizes[] = {{128, 128}, {32, 32}, {64, 32}, {256, 128}};
    for (const MapLand& land : lands) {
        for (const MapSize& size : sizes) {
            MapGenerator g(size.width, size.height);
            g.SetVariables(land.name);
            // A fixed seed per size and food count makes a failure repeatable: 128 * 7 + 2 = 898.
            g.random.seed(static_cast<uint32_t>(size.width * 7 + land.foodCount));
            // The second map comes from the same generator, so anything left over from the first
            // would show here.
            for (int n = 0; n < 2; ++n) {
                const std::string text = g.GenerateMap(land);
                const MapTextResult map =
                    ParseMapText(text, {groundPieceCount, land.foodCount, land.decorationCount},
                                 MapTextMode::Strict);
                ASSERT_TRUE(map) << land.name << " " << size.width << "x" << size.height << ": "
                                 << map.error.Describe();
                EXPECT_EQ(map->width, size.width);
                EXPECT_EQ(map->height, size.height);
                // Objects stand on grass or dirt, never on water.
                for (const EnvironmentGroup& group : map->groups) {
                    for (const glm::ivec2 o : group.cells) {
                        const int piece = map->GroundAt(o.x, o.y);
                        // Piece 0 is grass, 1 to 13 are water with its edges and corners, and dirt
                        // starts at 14.
                        EXPECT_TRUE(piece == 0 || piece >= 14) << o.x << "," << o.y;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace mapgen::test
