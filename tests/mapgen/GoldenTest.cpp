#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Random.hpp"
#include "map/MapText.hpp"
#include "tests/mapgen/MapgenTestSupport.hpp"
#include "tools/mapgen/MapPreview.hpp"

namespace mapgen::test {
namespace {

// The first two maps of seed 7 at 32 x 32 for a land with two food and four decoration
// templates. The files are what `hatchling-mapgen --seed 7 --size 32x32 --land Meadow
// --maps 10-11` wrote; any change of draw order or output shows up here.
TEST(Golden, ASeededSmallMapRepeatsByteForByte) {
    MapGenerator g(32, 32);
    g.SetVariables(meadow.name);
    g.random.seed(7);
    for (int n = 10; n <= 11; ++n) {
        const std::string expected = readFile(std::string(HATCHLING_TEST_DATA) +
                                              "/mapgen_32x32_seed7_" + std::to_string(n) + ".txt");
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(g.GenerateMap(meadow), expected) << "map " << n;
    }
}

TEST(Golden, TheSameSeedGivesTheSameMapsAndAnotherSeedOthers) {
    auto make = [](uint32_t seed) {
        MapGenerator g(128, 128);
        g.SetVariables("Forest");
        g.random.seed(seed);
        return g.GenerateMap({"Forest", 2, 4}) + g.GenerateMap({"Forest", 2, 4});
    };
    const std::string a = make(11);
    EXPECT_EQ(a, make(11));
    EXPECT_NE(a, make(12));
}

TEST(Preview, IsAPngOfFourPixelsPerCell) {
    MapGenerator g(64, 32);
    g.SetVariables(meadow.name);
    g.random.seed(3);
    const MapTextResult map = ParseMapText(g.GenerateMap(meadow), {groundPieceCount, 2, 4});
    ASSERT_TRUE(map) << map.error.Describe();
    std::string error;
    const auto png = encodePreviewPng(*map, 2, &error);
    ASSERT_TRUE(png) << error;
    ASSERT_GT(png->size(), 33u);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, png->begin()));
    auto be32 = [&](size_t at) {
        return (*png)[at] << 24 | (*png)[at + 1] << 16 | (*png)[at + 2] << 8 | (*png)[at + 3];
    };
    EXPECT_EQ(be32(16), 256);  // 64 cells of four pixels
    EXPECT_EQ(be32(20), 128);

    // North is up: the start cell's white pixel sits in the row counted from the top.
    const std::vector<uint8_t> rgb = renderPreview(*map, 2);
    const size_t row = static_cast<size_t>(31 - map->start.y) * previewScale + 2;
    const size_t col = static_cast<size_t>(map->start.x) * previewScale + 2;
    const uint8_t* p = &rgb[(row * 64 * previewScale + col) * 3];
    EXPECT_EQ(p[0] + p[1] + p[2], 3 * 255);
}

}  // namespace
}  // namespace mapgen::test
