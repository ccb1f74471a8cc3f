#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "core/SessionState.hpp"

namespace eng {
class Node;
}

// What stands on a cell; a query with type t takes cells whose value is below t as empty.
enum class GridType : uint8_t { Soil = 1, Terrain = 2 };

// The occupancy grid of the current stage (the session's: Map::get()): free, planted or blocked,
// one byte per cell.
struct Map : SessionState<Map> {
    std::vector<uint8_t> grid;  // indexed [x, y] as x * height + y
    int width = 0;
    int height = 0;

    // A new grid of width × height free cells.
    void Create(int newWidth, int newHeight);
    // 2 (blocked) outside the map. Inline: path searches ask for every cell they look at.
    uint8_t Get(int x, int y) const {
        if (IsOutOfRange(x, y)) return static_cast<uint8_t>(GridType::Terrain);
        return grid[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)];
    }
    void Set(int x, int y, uint8_t value);  // outside the map: nothing happens

    // Marks as terrain every cell whose centre lies inside a collider of the terrain layers
    // among the objects built under root; marks already there stay.
    void SetGrid(const eng::Node& root);

    bool IsEmpty(glm::vec3 position, GridType gridType);
    glm::ivec2 FindNearlestEmptyPoint(glm::vec3 position, GridType gridType);
    void CreatePlant(glm::ivec2 point);
    void DestroyPlant(glm::ivec2 point);
    bool IsOutOfRange(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height; }
    bool IsOutOfRange(glm::ivec2 point) const { return IsOutOfRange(point.x, point.y); }
};
