#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {
class World;
}

namespace content {

// The scene objects the attack abilities put into the world, registered by name:
//   "Ability/Round": a spike in flight, a fast trigger on the missile layer
//   "Ability/Cobweb": a web lying on the ground, its trigger circle meeting bodies
//   "Ability/AirBomb": the bomb waiting for its second trigger (it meets nothing)
//   "Ability/Explosion": the burst where a bomb goes off, with the Babel sound for a scene
//                        without the music player
//   "Ability/ClawCollider": one claw's hit circle, switched off until an attack
//   "Ability/StunEffect": yellow sparks circling over a stunned creature's head
struct AttackTemplates {
    eng::Ref<eng::SceneObject> round;
    eng::Ref<eng::SceneObject> cobweb;
    eng::Ref<eng::SceneObject> airBomb;
    eng::Ref<eng::SceneObject> explosion;
    eng::Ref<eng::SceneObject> clawCollider;
    eng::Ref<eng::SceneObject> stunEffect;
};

// Builds them on the first call for a world; later calls find the same ones.
AttackTemplates attackTemplates(eng::World& world);

}  // namespace content
