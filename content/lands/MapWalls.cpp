/*
 * Creates four capsule colliders under one parent object and hands back references to them,
 * leaving their size and position unset.
 */
#include "content/lands/MapWalls.hpp"

#include "engine/core/World.hpp"

namespace content {

MapCreator::Bound makeMapWalls(eng::World& world) {
    eng::SceneObject& walls = world.create("Walls");
    MapCreator::Bound bound;
    // The order matters: the loop makes the first two entries horizontal and the last two
    // vertical.
    eng::Ref<eng::CapsuleCollider2D>* sides[] = {&bound.bottom, &bound.top, &bound.right,
                                                 &bound.left};
    for (int i = 0; i < 4; ++i) {
        auto& c = walls.createChild("Wall").addComponent<eng::CapsuleCollider2D>();
        c.setDirection(i < 2 ? eng::CapsuleDirection2D::Horizontal
                             : eng::CapsuleDirection2D::Vertical);
        *sides[i] = &c;
    }
    return bound;
}

}  // namespace content
