/*
 * Keeps the stage's occupancy grid and answers which cells are free. Create sizes the grid first;
 * SetGrid then marks cells under terrain colliders, and single cells are written through Set.
 * World positions become cells by division by Engine::fieldSize, and the points handed back are
 * world units again, not cell indexes.
 */
#include "map/Map.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Engine.hpp"
#include "core/Extension.hpp"
#include "core/Layer.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics2d/Collider2D.hpp"

namespace {

glm::ivec2 CellOf(glm::vec3 position) {
    return Extension::ToVector2Int(glm::vec2(position.x, position.y) / float(Engine::fieldSize));
}

// A Soil query accepts only 0, while a Terrain query also accepts planted cells, value 1.
bool Empty(int x, int y, GridType t) {
    return !Map::get().IsOutOfRange(x, y) && Map::get().Get(x, y) < static_cast<uint8_t>(t);
}

}  // namespace

// Negative sizes become 0, and every cell restarts at 0, so earlier marks are lost.
void Map::Create(int newWidth, int newHeight) {
    width = newWidth > 0 ? newWidth : 0;
    height = newHeight > 0 ? newHeight : 0;
    grid.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

void Map::Set(int x, int y, uint8_t value) {
    if (IsOutOfRange(x, y)) return;
    grid[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)] = value;
}

bool Map::IsEmpty(glm::vec3 position, GridType gridType) {
    const glm::ivec2 c = CellOf(position);
    return Empty(c.x, c.y, gridType);
}

glm::ivec2 Map::FindNearlestEmptyPoint(glm::vec3 position, GridType gridType) {
    const glm::ivec2 c = CellOf(position);
    if (Empty(c.x, c.y, gridType)) return c * Engine::fieldSize;
    // Rings of growing Manhattan distance; south rows first, west before east.
    for (int r = 0; r <= 24; ++r) {
        for (int dy = -r; dy <= r; ++dy) {
            // At r = 2 and dy = -1, w is 1: one cell west and one east are tried. At the ring's
            // tips w is 0 and both are the same cell, tested once.
            const int w = r - std::abs(dy);
            if (Empty(c.x - w, c.y + dy, gridType)) return glm::ivec2(c.x - w, c.y + dy) * 2;
            if (w > 0 && Empty(c.x + w, c.y + dy, gridType))
                return glm::ivec2(c.x + w, c.y + dy) * 2;
        }
    }
    // Nothing is free within 24 steps: the caller gets its own cell back, though it is not empty.
    return c * Engine::fieldSize;
}

void Map::CreatePlant(glm::ivec2 point) {
    Set(point.x / Engine::fieldSize, point.y / Engine::fieldSize,
        static_cast<uint8_t>(GridType::Soil));
}

void Map::DestroyPlant(glm::ivec2 point) {
    Set(point.x / Engine::fieldSize, point.y / Engine::fieldSize, 0);
}

void Map::SetGrid(const eng::Node& root) {
    // Each terrain collider marks the cell centres inside it. Visiting the colliders' boxes
    // instead of every cell keeps this fast on large maps and needs no physics step first.
    const auto colliders = root.object().getComponentsInChildren<eng::Collider2D>();
    for (const eng::Collider2D* c : colliders) {
        if (!c->enabled() || !Extension::Contains(Layer::terrain, c->layer())) continue;
        const eng::Bounds2D box = c->bounds();
        // With a fieldSize of 2, a box from 1 to 5 covers the centres 2 and 4: ceil(0.5) = 1 to
        // floor(2.5) = 2.
        const int x0 = std::max(0, int(std::ceil(box.min.x / Engine::fieldSize)));
        const int y0 = std::max(0, int(std::ceil(box.min.y / Engine::fieldSize)));
        const int x1 = std::min(width - 1, int(std::floor(box.max.x / Engine::fieldSize)));
        const int y1 = std::min(height - 1, int(std::floor(box.max.y / Engine::fieldSize)));
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                if (Get(x, y) == 0 && c->overlapPoint(glm::vec2(x, y) * float(Engine::fieldSize)))
                    Set(x, y, static_cast<uint8_t>(GridType::Terrain));
    }
}
