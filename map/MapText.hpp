#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One group of environment objects of a map text: a type and the cells of its objects.
struct EnvironmentGroup {
    int type = 0;
    std::vector<glm::ivec2> cells;
};

// A map text read into memory: start cell, size, ground index per cell (column by column) and
// environment groups in file order.
struct MapText {
    glm::ivec2 start{0};
    int width = 0;
    int height = 0;
    std::vector<int> grounds;  // index x * height + y
    std::vector<EnvironmentGroup> groups;

    int GroundAt(int x, int y) const { return grounds[size_t(x) * size_t(height) + size_t(y)]; }
};

// Why a map text could not be used: the line (counted from 1) and the reason.
struct MapTextError {
    int line = 0;
    std::string reason;
    std::string Describe() const;
};

// What a land offers the map text: its ground pieces and its food and decoration templates.
struct LandShape {
    int groundCount = 23;
    int foodCount = 0;        // F
    int decorationCount = 0;  // E
};

// Sizes above this are refused, so a broken text cannot make the game allocate without end.
inline constexpr int maxMapSide = 1024;

// Reads a whole map text and checks it against the land; on the first broken line nothing is
// returned but the error.
struct MapTextReader {
    static std::optional<MapText> Read(std::string_view text, const LandShape& land,
                                       MapTextError& error);
};
