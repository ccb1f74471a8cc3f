#pragma once
#include <string>

#include "tools/mapgen/MapGenerator.hpp"

namespace mapgen::test {

// A land with fixed numbers, so tests do not move when the game's lands get new templates.
inline const MapLand meadow{"Meadow", 2, 4};
inline const MapLand desert{"Desert", 2, 3};

// A generator whose map is all grass and all free.
inline MapGenerator emptyMap(int width = 32, int height = 32) {
    MapGenerator g(width, height);
    g.land = meadow;
    return g;
}

// A meadow of size × size built from a seed, as the tool builds one.
inline MapGenerator builtMeadow(int size, uint32_t seed) {
    MapGenerator g(size, size);
    g.SetVariables("Meadow");
    g.random.seed(seed);
    g.BuildMap(meadow);
    return g;
}

inline int count(const std::vector<int>& v, int value) {
    int n = 0;
    for (int x : v)
        n += x == value;
    return n;
}

std::string readFile(const std::string& path);

}  // namespace mapgen::test
