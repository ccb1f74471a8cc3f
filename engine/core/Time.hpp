#pragma once
#include <cstdint>

namespace eng {

// The clocks of the running world. Scaled clocks stop while timeScale is 0.
struct Time {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 1.0f / 30.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are cut, so physics never spirals
    float timeScale = 1;
    double time = 0;  // scaled, since start
    double unscaledTime = 0;
    double fixedTime = 0;
    double timeSinceLevelLoad = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace eng
