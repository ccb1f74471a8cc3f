#pragma once
#include <string>
#include <vector>

// The lands of the game, by land slot: the name (the map generator's folder name; "Desert" is
// generated with fewer lakes and rivers) and how many food-source and decoration templates the
// land has, which fixes the environment type codes of its map texts.
struct LandEntry {
    std::string name;
    int foodCount;        // F
    int decorationCount;  // E
};

const std::vector<LandEntry>& landList();
