/*
 * Reads the map file of each stage and parses it in strict mode, with the food and decoration
 * counts of the land that stage plays in. The first file that is absent or fails to parse ends the
 * test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/Engine.hpp"
#include "map/LandList.hpp"
#include "map/MapText.hpp"
#include "map/StageLands.hpp"

// Every shipped stage map is in the generator's exact form for the land its stage plays in.
TEST(StageMaps, EveryStageMapReadsStrictlyForItsLand) {
    const auto& lands = landList();
    for (int stage = 0; stage < Engine::amountOfLevels; ++stage) {
        const std::string path =
            std::string(HATCHLING_SOURCE_DIR) + "/assets/maps/" + std::to_string(stage) + ".txt";
        // Binary mode keeps line endings as stored, so the strict parse sees the exact bytes.
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::stringstream text;
        text << in.rdbuf();
        const auto& land = lands.at(size_t(landOfStage(stage)));
        const MapTextResult map =
            ParseMapText(text.str(), {groundPieceCount, land.foodCount, land.decorationCount},
                         MapTextMode::Strict);
        ASSERT_TRUE(map) << path << ": " << map.error.Describe();
        EXPECT_EQ(map->width, 128);
        EXPECT_EQ(map->height, 128);
    }
}
