/*
 * Checks how the shared map turns world positions into cells and how it finds, claims and frees
 * them. A cell is two world units wide, and halves round to the even column. Map::get() hands each
 * test the same object, so each one calls Create before anything else. Cell value 0 is free, 1
 * holds a plant and 2 is terrain; the GridType of a query decides whether a plant blocks.
 */
#include <gtest/gtest.h>

#include "map/Map.hpp"

TEST(MapGrid, CellsRoundHalvesToEvenAndOutsideIsNeverEmpty) {
    Map::get().Create(4, 4);
    Map::get().Set(2, 0, 2);
    EXPECT_FALSE(Map::get().IsEmpty({3, 0, 0}, GridType::Terrain)) << "x = 3 is column 2";
    EXPECT_FALSE(Map::get().IsEmpty({5, 0, 0}, GridType::Terrain)) << "x = 5 is column 2 as well";
    // 6 / 2 = 3 is the last of the four columns, still on the map and still free.
    EXPECT_TRUE(Map::get().IsEmpty({6, 0, 0}, GridType::Terrain));
    EXPECT_FALSE(Map::get().IsEmpty({7, 0, 0}, GridType::Terrain))
        << "x = 7 is column 4, off the map";
    for (GridType t : {GridType::Soil, GridType::Terrain}) {
        EXPECT_FALSE(Map::get().IsEmpty({-2, 0, 0}, t));
        EXPECT_FALSE(Map::get().IsEmpty({8, 0, 0}, t));
    }
    Map::get().Set(1, 1, 1);
    EXPECT_FALSE(Map::get().IsEmpty({2, 2, 0}, GridType::Soil));
    EXPECT_TRUE(Map::get().IsEmpty({2, 2, 0}, GridType::Terrain))
        << "a plant does not block terrain queries";
}

TEST(MapGrid, NearestEmptyPointRingOrder) {
    Map::get().Create(5, 5);
    EXPECT_EQ(Map::get().FindNearlestEmptyPoint({4, 4, 0}, GridType::Soil), glm::ivec2(4, 4));

    Map::get().Set(2, 2, 2);
    // Both (2, 1) and (1, 2) are free: the south row of ring 1 comes first.
    EXPECT_EQ(Map::get().FindNearlestEmptyPoint({4, 4, 0}, GridType::Soil), glm::ivec2(4, 2));
    // The plant takes (2, 1) for soil queries only, so the search goes on to cell (1, 2), returned
    // as world point (2, 4).
    Map::get().Set(2, 1, 1);
    EXPECT_EQ(Map::get().FindNearlestEmptyPoint({4, 4, 0}, GridType::Soil), glm::ivec2(2, 4))
        << "then the west cell of the middle row";
    EXPECT_EQ(Map::get().FindNearlestEmptyPoint({4, 4, 0}, GridType::Terrain), glm::ivec2(4, 2))
        << "a planted cell is empty for terrain queries";

    Map::get().Create(1, 1);
    Map::get().Set(0, 0, 2);
    EXPECT_EQ(Map::get().FindNearlestEmptyPoint({0, 0, 0}, GridType::Soil), glm::ivec2(0, 0))
        << "nothing free: the start cell all the same";
}

TEST(MapGrid, PlantsClaimAndFreeCells) {
    Map::get().Create(3, 3);
    Map::get().Set(1, 1, 2);
    Map::get().CreatePlant({2, 2});
    EXPECT_EQ(Map::get().Get(1, 1), 1);
    Map::get().DestroyPlant({2, 2});
    EXPECT_EQ(Map::get().Get(1, 1), 0) << "a terrain cell that held a plant ends free";
    // World x = -2 and x = 6 are columns -1 and 3, just outside a map three wide; both calls must
    // return normally.
    Map::get().CreatePlant({-2, 0});
    Map::get().CreatePlant({6, 0});
    EXPECT_TRUE(Map::get().IsOutOfRange(3, 0));
    EXPECT_TRUE(Map::get().IsOutOfRange({0, -1}));
    EXPECT_FALSE(Map::get().IsOutOfRange(2, 2));
}
