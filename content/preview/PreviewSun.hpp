#pragma once

#include "content/scene/SceneLight.hpp"

namespace content {

// The preview scenes' sun: a soft light from the south-west, bright enough to read colours by.
inline const SunLight previewSun{.euler = {35, -25, 0},
                                 .color = {1.0f, 0.95f, 0.85f, 1},
                                 .intensity = 0.8f,
                                 .ambient = {0.5f, 0.5f, 0.56f, 1}};

}  // namespace content
