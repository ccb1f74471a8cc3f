/*
 * Hands a light to the RenderSystem, if there is one, on enabling.
 */
#include "engine/render/Light.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace eng {

void Light::onEnable() {
    if (auto* rs = world().system<RenderSystem>()) rs->setLight(*this);
}

}  // namespace eng
