#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace eng {

// The scene's one directional light: it shines along its node's forward (+z) axis. Without one
// the renderer lights from above the camera's shoulder.
class Light : public ComponentOf<Light> {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1;
    Color ambient{0.45f, 0.45f, 0.5f, 1};

    void onEnable() override;  // the light enabled last is the scene's light
};

}  // namespace eng
