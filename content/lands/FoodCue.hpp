#pragma once
#include "engine/core/Core.hpp"
#include "engine/render/Material.hpp"

namespace content {

// One sign a player learns once: everything that can be eaten (bushes, fruit, mushrooms) stands
// on a soft glowing ring that breathes; decoration never has one. Food that poisons has a broken
// violet ring instead, told apart by its shape as well as its colour. All rings of a kind share
// one material, so the breathing costs one colour change a frame whatever the number of plants.
namespace foodCue {

// Lays the ring under a food template: flat on the ground, a little wider than its trigger of
// the given radius, as a child (it grows and shrinks with the plant).
void addRing(eng::SceneObject& food, float radius, bool poison);

// The rings' shared materials.
const eng::MaterialPtr& material(bool poison);

// The breathing's strength at a time in seconds: 0 to 1.
float pulse(double seconds);

}  // namespace foodCue

// Breathes the rings of the scene it is in; one per Game scene.
class FoodCuePulse : public eng::ComponentOf<FoodCuePulse> {
public:
    void update() override;
};

}  // namespace content
