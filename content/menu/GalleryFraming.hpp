#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Core.hpp"

class MainMenu;

namespace eng {
class Camera;
}

namespace content {

// The gallery camera's place for a screen shape: as close over the floor as lets the whole
// walled floor and the egg's nest stay in view, so the walkers read large on a wide screen and
// nothing is cut on a narrow one. Followed on a change of the screen's size (outside a flight to
// a creature, whose way back it then becomes).
class GalleryFraming : public eng::ComponentOf<GalleryFraming> {
public:
    static constexpr glm::vec3 lookAt{0, 2.0f, 0};
    static constexpr glm::vec3 back{0, -15.7f, -13};  // from lookAt to the farthest place
    static constexpr float closest = 0.86f;           // of back
    static constexpr glm::vec3 egg{12.4f, -0.5f, 0};

    eng::Ref<eng::Camera> camera;
    eng::Ref<MainMenu> menu;

    // Places the camera for its present aspect.
    void Frame();

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    glm::ivec2 framed_{0};
};

}  // namespace content
