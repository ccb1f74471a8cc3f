#pragma once
#include <vector>

#include "core/SessionState.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Material.hpp"

// The shared templates the scenes' General hands over, and the few the stage set-up adds: what
// the abilities, creatures, enemies and growers instantiate. The session's (Templates::get()); a
// Ref reads null until the template is published.
struct Templates : SessionState<Templates> {
    // True once some General has published; later ones only remove themselves.
    bool published = false;

    eng::Ref<eng::SceneObject> airBomb;             // the air bomb
    eng::Ref<eng::SceneObject> explosion;           // the air bomb's burst
    eng::Ref<eng::SceneObject> cobweb;              // a web
    eng::Ref<eng::SceneObject> round;               // a projectile of the shooting
    eng::Ref<eng::SceneObject> sonarController;     // the sonar's panel, inactive
    eng::Ref<eng::SceneObject> clawColliderObject;  // one hit circle of a claw
    eng::MaterialPtr camouflageMaterial;
    eng::Ref<eng::SceneObject> diggingMarker;
    eng::Ref<eng::SceneObject> poisonEffect;
    eng::Ref<eng::SceneObject> stunEffect;
    eng::Ref<eng::SceneObject> healthBar;               // an enemy's health bar
    std::vector<eng::Ref<eng::SceneObject>> mushrooms;  // with a Fruit each
};
