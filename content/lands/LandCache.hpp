#pragma once
#include <vector>

#include "engine/render/Material.hpp"
#include "map/Land.hpp"

namespace eng {
class World;
}

namespace content {

// The five lands and the ground material of a world, built on the first call and kept by the
// world (a system that dies with it), so every stage load reuses the same templates.
struct LandSet {
    std::vector<Land> lands;
    eng::MaterialPtr mapMaterial;
};
const LandSet& landsOf(eng::World& world);

}  // namespace content
