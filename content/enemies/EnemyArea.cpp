/*
 * Turns the population's own object into a kinematic trigger circle on the sensor layer, adding a
 * body or collider only where one is lacking, so a repeat call just sets the radius again.
 */
#include "content/enemies/EnemyArea.hpp"

#include "content/physics/LayerTable.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "play/enemy/CreatureController.hpp"

namespace content {

void addEnemyArea(CreatureController& population, float radius) {
    eng::SceneObject& o = population.object();
    o.setLayer(layers::sensor);
    // A body already there keeps its own type and gravity scale.
    if (!o.getComponent<eng::Rigidbody2D>()) {
        auto& rb = o.addComponent<eng::Rigidbody2D>();
        rb.setBodyType(eng::BodyType2D::Kinematic);
        rb.setGravityScale(0);
    }
    auto* area = o.getComponent<eng::CircleCollider2D>();
    if (!area) area = &o.addComponent<eng::CircleCollider2D>();
    area->setRadius(radius);
    area->setIsTrigger(true);
}

}  // namespace content
