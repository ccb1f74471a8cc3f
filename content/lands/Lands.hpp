#pragma once
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "map/Land.hpp"

namespace content {

// The shared material of every ground piece: unlit and white, so the ground shows the atlas
// colours as painted. The world builder sets the land's texture on it as its main texture.
eng::MaterialPtr makeMapMaterial();

// Creates the template trees of all five lands in the world's template store and returns the
// lands by slot (names, food and decoration counts as landList() gives them):
// - grounds: 23 pieces, 2 × 2-unit quads in the z = 0 plane whose UVs pick their cell of the
//   land's atlas (`texture`), all drawn with `mapMaterial` and static so they batch; the water
//   pieces (1-13) are on the water layer with one box collider over their water;
// - mountain: an obstacle with a solid circle collider on the terrain-only layer;
// - food: a bush and a fruit tree, each with a trigger circle on the plant layer (a tree also
//   has a solid trunk on the terrain-only layer);
// - environment: decoration, drawn only (the map marks their cells as taken);
// - interactiveObjects: two mushrooms with trigger circles on the plant layer.
// Every template is also registered by "<land name>/<object name>", among them each land's
// "<land>/Fruit", the fallen fruit its tree grows (a trigger on the plant layer).
// The templates are never woken; instances wake when the world builder creates them.
std::vector<Land> buildLands(eng::World& world, const eng::MaterialPtr& mapMaterial);

}  // namespace content
