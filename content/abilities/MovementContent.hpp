#pragma once
#include "engine/core/Core.hpp"
#include "engine/render/Material.hpp"

namespace content {

// What the movement abilities show: the look a camouflaged body takes, and the churned earth
// that moves above a creature digging underground.
struct MovementContent {
    eng::MaterialPtr camouflageMaterial;
    eng::Ref<eng::SceneObject> diggingMarker;  // template
};

// The marker template is made once per world and found again after.
MovementContent movementContent(eng::World& world);

}  // namespace content
