#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Core.hpp"

// A second floating pad with the touch pad's geometry that only moves its knob: it steers
// nothing and is never removed.
class VirtualJoystick : public eng::ComponentOf<VirtualJoystick> {
public:
    eng::Ref<eng::Node> pad;  // the knob; its parent is the pad group
    bool istnieje = false;
    glm::vec3 pozycjaDotyk{0};

    glm::vec2 RuchGalka(glm::vec3 position);

    void update() override;
    void visitRefs(eng::RefVisitor& v) override { v(pad); }
};
