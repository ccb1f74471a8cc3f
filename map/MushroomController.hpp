#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"

// The mushroom grower of a stage. The world builder hands it the land's mushroom templates.
struct MushroomController {
    static inline std::vector<eng::Ref<eng::SceneObject>> mushrooms;
};
