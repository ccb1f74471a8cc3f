#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "content/lands/LandList.hpp"
#include "engine/core/Random.hpp"
#include "tests/mapgen/MapgenTestSupport.hpp"
#include "tools/mapgen/MapPreview.hpp"
#include "tools/mapgen/MapText.hpp"

namespace mapgen::test {
namespace {

// The first two maps of seed 7 at 32 x 32 for a land with two food and four decoration
// templates. The files are what `hatchling-mapgen --seed 7 --size 32x32 --land Meadow
// --maps 10-11` wrote; any change of draw order or output shows up here.
TEST(Golden, ASeededSmallMapRepeatsByteForByte) {
    MapGenerator g(32, 32);
    g.SetVariables(meadow.name);
    eng::Random::seed(7);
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
        eng::Random::seed(seed);
        return g.GenerateMap({"Forest", 2, 4}) + g.GenerateMap({"Forest", 2, 4});
    };
    const std::string a = make(11);
    EXPECT_EQ(a, make(11));
    EXPECT_NE(a, make(12));
}

// The game's stage map texts: one per stage, each for the land its stage plays in.
TEST(StageMaps, EveryStageHasAWellFormedMapForItsLand) {
    const int landOfStage[10] = {2, 4, 0, 3, 1, 2, 4, 0, 3, 1};
    const auto& lands = content::landList();
    for (int stage = 0; stage < 80; ++stage) {
        const std::string path =
            std::string(HATCHLING_SOURCE_DIR) + "/assets/maps/" + std::to_string(stage) + ".txt";
        const std::string text = readFile(path);
        ASSERT_FALSE(text.empty()) << path;
        const auto& land = lands.at(landOfStage[stage / 8]);
        std::string error;
        const auto map = checkMapText(text, land.foodCount, land.decorationCount, &error);
        ASSERT_TRUE(map) << path << ": " << error;
        EXPECT_EQ(map->width, 128);
        EXPECT_EQ(map->height, 128);
    }
}

TEST(Preview, IsAPngOfFourPixelsPerCell) {
    MapGenerator g(64, 32);
    g.SetVariables(meadow.name);
    eng::Random::seed(3);
    const auto map = checkMapText(g.GenerateMap(meadow), 2, 4, nullptr);
    ASSERT_TRUE(map);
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
    const size_t row = static_cast<size_t>(31 - map->startY) * previewScale + 2;
    const size_t col = static_cast<size_t>(map->startX) * previewScale + 2;
    const uint8_t* p = &rgb[(row * 64 * previewScale + col) * 3];
    EXPECT_EQ(p[0] + p[1] + p[2], 3 * 255);
}

}  // namespace
}  // namespace mapgen::test
