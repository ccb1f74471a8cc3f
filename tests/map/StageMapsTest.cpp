#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/lands/LandList.hpp"
#include "map/MapText.hpp"

// Every shipped stage map reads cleanly for the land its stage plays in.
TEST(StageMaps, EveryStageMapReadsForItsLand) {
    const int landOfStage[10] = {2, 4, 0, 3, 1, 2, 4, 0, 3, 1};
    const auto& lands = content::landList();
    for (int stage = 0; stage < 80; ++stage) {
        const std::string path =
            std::string(HATCHLING_SOURCE_DIR) + "/assets/maps/" + std::to_string(stage) + ".txt";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::stringstream text;
        text << in.rdbuf();
        const auto& land = lands[size_t(landOfStage[stage / 8])];
        MapTextError error;
        const auto map =
            MapTextReader::Read(text.str(), {23, land.foodCount, land.decorationCount}, error);
        ASSERT_TRUE(map) << path << ": " << error.Describe();
        EXPECT_EQ(map->width, 128);
        EXPECT_EQ(map->height, 128);
        EXPECT_TRUE(map->start.x >= 0 && map->start.x < 128 && map->start.y >= 0 &&
                    map->start.y < 128);
    }
}
