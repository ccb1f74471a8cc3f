/*
 * Keeps one land table, built on first call, returned by reference.
 */
#include "map/LandList.hpp"

const std::vector<LandEntry>& landList() {
    static const std::vector<LandEntry> lands{
        {"Meadow", 2, 4}, {"Forest", 2, 4}, {"Jungle", 2, 4}, {"Desert", 2, 3}, {"Tundra", 2, 3},
    };
    return lands;
}
