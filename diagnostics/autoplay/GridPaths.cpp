/*
 * Floods the occupancy grid breadth-first from one cell and answers questions about the result.
 * Spread fills two flat arrays, one with step counts and one with the cell that each reached cell
 * was entered from; Distance, PathTo and FarCell read them. The answers describe the map as it
 * stood at the last Spread, so they need a new Spread once the map or the start has changed.
 */
#include "diagnostics/autoplay/GridPaths.hpp"

#include <array>

#include "core/Engine.hpp"
#include "core/Extension.hpp"
#include "map/Map.hpp"

namespace diagnostics {

namespace {

constexpr std::array<glm::ivec2, 8> gridPathSteps{glm::ivec2{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                                  {1, 1},           {1, -1}, {-1, 1}, {-1, -1}};

bool blockedOn(const Map& map, glm::ivec2 cell) {
    return map.Get(cell.x, cell.y) >= static_cast<uint8_t>(GridType::Terrain);
}

}  // namespace

glm::ivec2 GridPaths::CellOf(glm::vec2 position) {
    // Rounded as the grid's own queries round, so both agree on a cell's edge.
    return Extension::ToVector2Int(position / float(Engine::fieldSize));
}

glm::vec2 GridPaths::CentreOf(glm::ivec2 cell) {
    return glm::vec2(cell) * float(Engine::fieldSize);
}

bool GridPaths::Blocked(glm::ivec2 cell) {
    return blockedOn(Map::get(), cell);
}

void GridPaths::Spread(glm::ivec2 start) {
    // The grid is looked up once: the search asks for every cell it reaches.
    const Map& map = Map::get();
    const auto Blocked = [&map](glm::ivec2 cell) { return blockedOn(map, cell); };
    width_ = map.width;
    height_ = map.height;
    start_ = start;
    const size_t cells = size_t(width_) * size_t(height_);
    distance_.assign(cells, -1);
    from_.assign(cells, -1);
    // A start off the map leaves the arrays at -1, so Distance reports -1 and PathTo comes back
    // empty.
    if (!Inside(start)) return;
    std::vector<glm::ivec2> queue{start};
    distance_[size_t(Index(start))] = 0;
    for (size_t head = 0; head < queue.size(); ++head) {
        const glm::ivec2 at = queue[head];
        const int d = distance_[size_t(Index(at))];
        for (const glm::ivec2 step : gridPathSteps) {
            const glm::ivec2 next = at + step;
            // A distance of 0 or more doubles as the visited mark. Cells are queued in order of
            // distance, so the first visit is already the shortest.
            if (!Inside(next) || Blocked(next) || distance_[size_t(Index(next))] >= 0) continue;
            // From (2,2) to (3,3) both (3,2) and (2,3) must be free. These side cells need no
            // Inside test, because they lie within the map whenever both ends do.
            if (step.x != 0 && step.y != 0 &&
                (Blocked({at.x + step.x, at.y}) || Blocked({at.x, at.y + step.y})))
                continue;
            distance_[size_t(Index(next))] = d + 1;
            from_[size_t(Index(next))] = Index(at);
            queue.push_back(next);
        }
    }
}

int GridPaths::Distance(glm::ivec2 cell) const {
    if (!Inside(cell) || distance_.empty()) return -1;
    return distance_[size_t(Index(cell))];
}

std::vector<glm::ivec2> GridPaths::PathTo(glm::ivec2 cell) const {
    std::vector<glm::ivec2> path;
    if (Distance(cell) < 0) return path;
    // Walks back from the goal, hence the reversal below. An index splits back into its cell: with
    // height 10, cell (3,4) is 34, and 34 / 10 = 3, 34 % 10 = 4.
    for (int i = Index(cell); i >= 0 && i != Index(start_); i = from_[size_t(i)])
        path.push_back({i / height_, i % height_});
    return {path.rbegin(), path.rend()};
}

glm::ivec2 GridPaths::FarCell(int minDistance, uint32_t random) const {
    std::vector<int> far;
    // Unreached cells hold -1, so minDistance must be 0 or more to keep them out.
    for (size_t i = 0; i < distance_.size(); ++i)
        if (distance_[i] >= minDistance) far.push_back(int(i));
    if (far.empty()) return start_;
    const int i = far[random % far.size()];
    return {i / height_, i % height_};
}

}  // namespace diagnostics
