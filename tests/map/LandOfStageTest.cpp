/*
 * Checks which land each stage number leads to, and that one such land index matches the land list
 * by name.
 */
#include <gtest/gtest.h>

#include "map/LandList.hpp"
#include "map/StageLands.hpp"

// Five runs of eight make 40 stages, then the order repeats: stage 55 is in run 6, like run 1, so
// land 4.
TEST(LandOfStage, RunsOfEightStagesVisitTheLandsTwice) {
    const struct {
        int stage;
        int land;
    } cases[] = {
        {0, 2},
        {7, 2},
        {8, 4},
        {15, 4},
        {16, 0},
        {23, 0},
        {24, 3},
        {31, 3},
        {32, 1},
        {39, 1},
        {40, 2},
        {55, 4},
        {79, 1},
        // Outside the stages: the nearest run.
        {-5, 2},
        {80, 1},
        {1000, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(landOfStage(c.stage), c.land) << "stage " << c.stage;
    EXPECT_EQ(landList().at(size_t(landOfStage(24))).name, "Desert");
}
