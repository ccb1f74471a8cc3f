/*
 * Checks whether a creature that returns to the ground stands somewhere it could not leave, and if
 * so moves it to an empty terrain point. IsBlocked tests the map bounds first and the ground
 * colliders second; SettleOnFreeGround acts on its answer.
 */
#include "abilities/Landing.hpp"

#include "core/Extension.hpp"
#include "core/Layer.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "map/Map.hpp"
#include "play/creature/Creature.hpp"

namespace {

// About the body's half width: a centre this close to a mountain or a wall cannot get out.
constexpr float landingProbeRadius = 0.3f;

glm::vec3 LandingBodyPosition(Creature& c) {
    if (c.body) return c.body->node().position();
    return c.GetPosition();
}

}  // namespace

bool Landing::IsBlocked(Creature& creature) {
    const glm::vec3 p = LandingBodyPosition(creature);
    if (Map::get().width > 0 && Map::get().height > 0) {
        // One cell spans two world units: position (8, 6) falls in cell (4, 3).
        const glm::ivec2 cell = Extension::ToVector2Int(glm::vec2(p.x, p.y) * 0.5f);
        if (Map::get().IsOutOfRange(cell)) return true;
    }
    auto* physics = creature.world().system<eng::Physics2D>();
    if (!physics) return false;
    // Triggers, disabled colliders and the creature's own colliders do not count as obstacles.
    for (eng::Collider2D* c : physics->overlapCircleAll({p.x, p.y}, landingProbeRadius,
                                                        static_cast<uint32_t>(Layer::ground)))
        if (!c->isTrigger() && c->enabled() &&
            c->object().getComponentInParent<Creature>() != &creature)
            return true;
    return false;
}

void Landing::SettleOnFreeGround(Creature& creature) {
    // Without a map there is no grid to search for a free point, so the creature stays where it
    // is.
    if (Map::get().width <= 0 || Map::get().height <= 0 || !IsBlocked(creature)) return;
    const glm::vec3 p = LandingBodyPosition(creature);
    const glm::ivec2 free = Map::get().FindNearlestEmptyPoint(p, GridType::Terrain);
    creature.SetPosition({static_cast<float>(free.x), static_cast<float>(free.y), 0.0f});
}
