#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Core.hpp"

namespace content {

// A new interface element under parent: a rectangle of size canvas units centred at pos.
eng::SceneObject& uiNode(eng::SceneObject& parent, const char* name, glm::vec2 pos, glm::vec2 size);

}  // namespace content
