/*
 * Finds the world's cached lands by system type, or builds them and hands them to the world, which
 * then owns the returned reference's target.
 */
#include "content/lands/LandCache.hpp"

#include <memory>

#include "content/lands/Lands.hpp"
#include "engine/core/System.hpp"
#include "engine/core/World.hpp"

namespace content {

namespace {

class LandCache : public eng::System {
public:
    LandSet set;
};

}  // namespace

const LandSet& landsOf(eng::World& world) {
    if (auto* cache = world.system<LandCache>()) return cache->set;
    auto owned = std::make_unique<LandCache>();
    owned->set.mapMaterial = makeMapMaterial();
    // The lands are built from this material, so it must be made first.
    owned->set.lands = buildLands(world, owned->set.mapMaterial);
    auto& cache = static_cast<LandCache&>(world.addSystem(std::move(owned)));
    return cache.set;
}

}  // namespace content
