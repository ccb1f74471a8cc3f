/*
 * Keeps the camera over the map. start takes the depth and works out the limits from the map's
 * size, so it has to run before SetPosition clamps a target to them.
 */
#include "play/stage/CameraController.hpp"

#include <algorithm>

#include "core/Engine.hpp"
#include "map/Map.hpp"

namespace {

float KeepWithin(float value, int low, int high, float middle) {
    // Crossed limits must not reach std::clamp, whose result is undefined then: a map 12 wide
    // gives maxX 10, below minX 12.
    if (low > high) return middle;
    return std::clamp(value, float(low), float(high));
}

}  // namespace

void CameraController::start() {
    if (!transform) transform = &node();
    z = transform->position().z;
    Limit::get().minX = 12;
    Limit::get().maxX = 2 * Map::get().width - 14;
    Limit::get().minY = -1;
    Limit::get().maxY = 2 * Map::get().height - 14;
}

void CameraController::SetPosition(glm::vec3 position) {
    if (!transform) return;
    const float middleX = float((Map::get().width - 1) * Engine::fieldSize) / 2;
    const float middleY = float((Map::get().height - 1) * Engine::fieldSize) / 2;
    transform->setPosition(
        {KeepWithin(position.x, Limit::get().minX, Limit::get().maxX, middleX),
         KeepWithin(position.y - offsetY, Limit::get().minY, Limit::get().maxY, middleY - offsetY),
         z});
}
