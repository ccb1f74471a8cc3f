#pragma once
#include "engine/core/SceneObject.hpp"

namespace content {

// The eating behaviours of a land's plant templates. Each takes a plant template that already
// has its mesh and its trigger on the plant layer.
namespace landFood {

// Length of the "grow" clip that brings a plant back from nothing.
inline constexpr float growLength = 1.2f;

// A bush: eaten, it vanishes and grows back in place.
void makeBush(eng::SceneObject& bush);
// A fruit or mushroom, set on a free cell by its grower; poison poisons the eater.
void makeFruit(eng::SceneObject& fruit, bool poison);
// A tree that keeps two of the fruit template around itself.
void makeFruitTree(eng::SceneObject& tree, eng::SceneObject& fruit);

}  // namespace landFood

}  // namespace content
