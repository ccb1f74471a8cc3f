#include "map/Map.hpp"

#include <cstdlib>

#include "core/Engine.hpp"
#include "core/Extension.hpp"

namespace {

glm::ivec2 CellOf(glm::vec3 position) {
    return Extension::ToVector2Int(glm::vec2(position.x, position.y) / float(Engine::fieldSize));
}

bool Empty(int x, int y, GridType t) {
    return !Map::IsOutOfRange(x, y) && Map::Get(x, y) < static_cast<uint8_t>(t);
}

}  // namespace

void Map::Create(int newWidth, int newHeight) {
    width = newWidth > 0 ? newWidth : 0;
    height = newHeight > 0 ? newHeight : 0;
    grid.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

uint8_t Map::Get(int x, int y) {
    if (IsOutOfRange(x, y)) return static_cast<uint8_t>(GridType::Terrain);
    return grid[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)];
}

void Map::Set(int x, int y, uint8_t value) {
    if (IsOutOfRange(x, y)) return;
    grid[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)] = value;
}

bool Map::IsOutOfRange(int x, int y) {
    return x < 0 || y < 0 || x >= width || y >= height;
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
            const int w = r - std::abs(dy);
            if (Empty(c.x - w, c.y + dy, gridType)) return glm::ivec2(c.x - w, c.y + dy) * 2;
            if (w > 0 && Empty(c.x + w, c.y + dy, gridType))
                return glm::ivec2(c.x + w, c.y + dy) * 2;
        }
    }
    return c * Engine::fieldSize;
}

void Map::CreatePlant(glm::ivec2 point) {
    Set(point.x / Engine::fieldSize, point.y / Engine::fieldSize,
        static_cast<uint8_t>(GridType::Soil));
}

void Map::DestroyPlant(glm::ivec2 point) {
    Set(point.x / Engine::fieldSize, point.y / Engine::fieldSize, 0);
}
