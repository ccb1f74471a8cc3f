#pragma once
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/RegisteredFlag.hpp"

namespace eng {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 point(float distance) const { return origin + direction * distance; }
};

// A view of the world. Cameras look along their node's +z with +y up and +x to the right of
// the screen (a left-handed view). Viewport points run from (0, 0) at the bottom-left to (1, 1)
// at the top-right, with z the distance in front of the camera in world units; screen points
// are the same in pixels.
class Camera : public ComponentOf<Camera> {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool clearColor = true;  // false keeps what earlier cameras drew, clearing only depth
    float depth = 0;         // cameras draw from low to high depth
    uint32_t cullingMask = 0xffffffffu;

    // The first enabled camera tagged "MainCamera", else the first enabled camera; may be null.
    static Camera* main();

    // Width over height: the screen's unless set.
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    void resetAspect() { aspect_.reset(); }
    int pixelWidth() const;
    int pixelHeight() const;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;  // OpenGL clip space (z in [-1, 1])

    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 screenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 viewportToScreenPoint(const glm::vec3& viewport) const;
    Ray viewportPointToRay(const glm::vec3& viewport) const;
    Ray screenPointToRay(const glm::vec3& screen) const;

    void onEnable() override;
    RegisteredFlag registered;  // bookkeeping of the RenderSystem

private:
    std::optional<float> aspect_;
};

// The pixel size of the world's screen: the RenderSystem's, or 1920×1080 without one.
glm::ivec2 screenSize(const World& world);

}  // namespace eng
