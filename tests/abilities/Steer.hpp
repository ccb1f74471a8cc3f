#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Core.hpp"
#include "play/creature/Creature.hpp"

// Calls Move every frame with a direction the test sets, as a control scheme does.
class Steer : public eng::ComponentOf<Steer> {
public:
    eng::Ref<Creature> creature;
    glm::vec2 direction{0, 0};
    void update() override {
        if (creature) creature->Move(direction);
    }
    void visitRefs(eng::RefVisitor& v) override { v(creature); }
};
