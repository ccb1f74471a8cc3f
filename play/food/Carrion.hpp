#pragma once
#include "engine/core/Core.hpp"
#include "play/food/IFood.hpp"

// The edible body of a living creature. Bigger meat eaters may eat it; a meat-eating owner is a
// danger to smaller creatures. Nothing eats or fears an untouchable owner.
class Carrion : public eng::ComponentOf<Carrion>, public IFood {
public:
    eng::Ref<Creature> creature;
    Food food;

    Food Eat() override;
    bool IsDangerous(Creature& other) override;
    bool IsEatable(Creature& other) override;
    glm::vec2 GetPosition() override;
    float GetSize() override;

    void visitRefs(eng::RefVisitor& v) override { v(creature); }
};
