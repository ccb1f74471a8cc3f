#pragma once
#include "engine/anim/Animation.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "play/food/IFood.hpp"

// A plant any mouth that meets it may eat. A plain plant stays as it is and can be eaten again
// and again; bushes and fruits decide in OnEnd what eating does to them.
//
// While its collider is off the plant is hidden or growing: nothing can eat it, so a second
// mouth that touches it in the same physics step finds nothing left.
class Plant : public eng::ComponentOf<Plant>, public IFood {
public:
    Food food;
    eng::Ref<eng::Animation> animation;  // default clip grows the plant from nothing
    eng::Ref<eng::Collider2D> collider;
    eng::Ref<eng::Node> transform;

    Food Eat() override;
    bool IsDangerous(Creature& creature) override;
    bool IsEatable(Creature& creature) override;
    glm::vec2 GetPosition() override;
    float GetSize() override;
    virtual void OnEnd();

    // Hides the plant for the growing time, then plays its "grow" clip and makes it edible.
    eng::Routine Grow();

    // Fills what the template left unset from the plant's own object.
    void awake() override;
    void visitRefs(eng::RefVisitor& v) override;
};
