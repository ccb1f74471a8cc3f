#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {

// Euler angles in degrees, applied z first, then x, then y.
glm::quat eulerToQuat(const glm::vec3& degrees);

// The inverse of eulerToQuat, each angle in [0, 360).
glm::vec3 quatToEuler(const glm::quat& q);

// An angle wrapped into [0, 360).
float wrapDegrees(float degrees);

// Interpolates angles in degrees along the shorter arc.
float lerpAngle(float a, float b, float t);

}  // namespace eng
