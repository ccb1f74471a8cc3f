#pragma once
#include <glm/vec3.hpp>

#include "core/SessionState.hpp"
#include "engine/core/Core.hpp"

// The camera that follows the player's creature: it sits 9 units south of the body, keeps its
// depth, and stops where it would show beyond the map's edges.
class CameraController : public eng::ComponentOf<CameraController> {
public:
    // The camera's reach over the current map, set before its first frame.
    struct Limit : SessionState<Limit> {
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
    };

    static constexpr float offsetY = 9;

    eng::Ref<eng::Node> transform;  // the camera's node; its own when unset
    float z = 0;

    void start() override;
    // On a map too small for the view along an axis, the camera keeps to the map's middle
    // there instead of jumping between the crossed limits.
    void SetPosition(glm::vec3 position);

    void visitRefs(eng::RefVisitor& v) override { v(transform); }
};
