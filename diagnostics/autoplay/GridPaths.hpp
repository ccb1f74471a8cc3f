#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace diagnostics {

// Walking distances over the stage's occupancy grid (Map) from one cell: every cell a walking
// body can reach, with its distance in cells and the step it was reached from. Water and
// mountains are blocked; planted cells are free, as bodies pass through plants. A diagonal step
// needs both cells beside it free, so a path never squeezes between two corners.
class GridPaths {
public:
    // The cell a world position lies in (cells are Engine::fieldSize wide, centred on
    // multiples of it).
    static glm::ivec2 CellOf(glm::vec2 position);
    static glm::vec2 CentreOf(glm::ivec2 cell);
    static bool Blocked(glm::ivec2 cell);

    // Fills the distances from start; a blocked start (a body pushed onto a shore) still
    // spreads to its free neighbours.
    void Spread(glm::ivec2 start);

    // -1 for a cell out of reach or off the map.
    int Distance(glm::ivec2 cell) const;
    // The path from the start to cell, start excluded; empty when out of reach.
    std::vector<glm::ivec2> PathTo(glm::ivec2 cell) const;
    // A random reachable cell at least minDistance steps away (the start when none), for
    // wandering when nothing to eat is known.
    glm::ivec2 FarCell(int minDistance, uint32_t random) const;

private:
    int Index(glm::ivec2 cell) const { return cell.x * height_ + cell.y; }
    bool Inside(glm::ivec2 cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_;
    }

    int width_ = 0;
    int height_ = 0;
    glm::ivec2 start_{0};
    std::vector<int> distance_;
    std::vector<int> from_;
};

}  // namespace diagnostics
