#pragma once
#include "engine/core/Core.hpp"

namespace content {

// The gallery the saved creatures walk in: a meadow with a mown floor (the spots the menu picks
// creatures' places from), a low stone wall on every side whose colliders turn the walkers,
// trees, rocks and flowers beyond it, a warm light and a sky.
void buildGallery(eng::World& world);

// The camera over the gallery, tagged "MainCamera".
eng::SceneObject& buildGalleryCamera(eng::World& world);

// The marker over the creature the keys or the pad have chosen: a tall gem in the accent colour,
// hidden until the gallery takes the focus.
eng::SceneObject& buildGalleryMarker(eng::World& world);

}  // namespace content
