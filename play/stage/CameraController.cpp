/*
 * Run start first: it works out the limits and keeps the depth that SetPosition then uses to clamp
 * each axis.
 */
#include "play/stage/CameraController.hpp"

#include <algorithm>

#include "core/Engine.hpp"
#include "map/Map.hpp"

namespace {

float KeepWithin(float value, int low, int high, float middle) {
    // Crossed limits are handled first because std::clamp is undefined for them. A map 12 cells
    // wide gives 12 to 10, one 50 wide gives 12 to 86.
    if (low > high) return middle;
    return std::clamp(value, float(low), float(high));
}

}  // namespace

void CameraController::start() {
    if (!transform) transform = &node();
    z = transform->position().z;
    Limit::minX = 12;
    Limit::maxX = 2 * Map::width - 14;
    Limit::minY = -1;
    Limit::maxY = 2 * Map::height - 14;
}

void CameraController::SetPosition(glm::vec3 position) {
    if (!transform) return;
    const float middleX = float((Map::width - 1) * Engine::fieldSize) / 2;
    const float middleY = float((Map::height - 1) * Engine::fieldSize) / 2;
    transform->setPosition(
        {KeepWithin(position.x, Limit::minX, Limit::maxX, middleX),
         KeepWithin(position.y - offsetY, Limit::minY, Limit::maxY, middleY - offsetY), z});
}
