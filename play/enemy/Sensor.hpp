#pragma once
#include "engine/core/Core.hpp"

namespace eng {
class Collider2D;
}
class Enemy;

// The trigger around an enemy through which it notices what comes near: danger makes it run,
// food it may eat makes it run at it. A meat eater already chasing something switches only to
// strictly nearer food.
class Sensor : public eng::ComponentOf<Sensor> {
public:
    eng::Ref<Enemy> enemy;

    void React(eng::Collider2D& collider);

    // Takes the owner from above when the template did not name it.
    void awake() override;
    void onTriggerEnter2D(eng::Collider2D& other) override { React(other); }
    void visitRefs(eng::RefVisitor& v) override { v(enemy); }
};
