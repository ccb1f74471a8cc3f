#pragma once
#include "abilities/Cobweb.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"

// A web on the ground. The first creature to step in is held where it stands, its exclusive
// abilities stopped, for the web's duration; then the web goes. An untouched web fades after its
// time of life.
class Spiderweb : public eng::ComponentOf<Spiderweb> {
public:
    eng::Ref<eng::CircleCollider2D> circleCollider;  // the trigger, set in the template
    bool activated = false;
    Cobweb::Data data;
    static constexpr float posZ = 0.004f;

    void Begin(Creature& creature, const Cobweb::Data& data);
    eng::Routine Trap(Creature& creature);
    void TryDestroy();

    void onTriggerEnter2D(eng::Collider2D& other) override;
    void visitRefs(eng::RefVisitor& v) override { v(circleCollider); }
};
