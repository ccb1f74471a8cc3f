/*
 * Turns each contact into an order for the living enemy, weighing danger before food.
 */
#include "play/enemy/Sensor.hpp"

#include <glm/geometric.hpp>

#include "engine/physics2d/Collider2D.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/food/Carrion.hpp"

void Sensor::awake() {
    if (!enemy) enemy = object().getComponentInParent<Enemy>();
}

void Sensor::React(eng::Collider2D& collider) {
    Enemy* e = enemy.get();
    if (!e || e->death) return;
    IFood* food = collider.object().getComponent<IFood>();
    // The enemy's own body also carries food and must not set it off.
    if (!food || food == e->carrion.get()) return;
    if (food->IsDangerous(*e)) {
        e->RunAway(*food);
        return;
    }
    if (!food->IsEatable(*e) || !e->CanBite(*food)) return;
    if (IFood* current = e->target.get()) {
        const glm::vec2 at = e->rigidbody ? e->rigidbody->position() : glm::vec2(e->GetPosition());
        // Equal distance keeps the current target, so two foods equally far away do not make it
        // waver.
        if (glm::distance(at, food->GetPosition()) >= glm::distance(at, current->GetPosition()))
            return;
    }
    e->GoEat(*food);
}
