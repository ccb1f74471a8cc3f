/*
 * Carries the creature through a timed leap. Begin fixes the direction, lifts the body and takes
 * it out of physics; Movement keeps the course, may home in on food late in the leap, and starts
 * the descent when the time is up. End restores speed, layer and physics before settling the
 * creature on the ground. The fields time, target and prepareToEnd belong to one leap and are
 * reset by Begin.
 */
#include "abilities/Jumping.hpp"

#include <glm/geometric.hpp>

#include "abilities/Landing.hpp"
#include "core/Engine.hpp"
#include "core/Layer.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "play/creature/Creature.hpp"
#include "play/food/IFood.hpp"

Jumping::Values Jumping::ValuesAt(int level) {
    Values v;
    v.startCost = 28.0f - 8.0f * static_cast<float>(AmountAt(level, {2}));
    v.speedBoost = 2.0f + 0.5f * static_cast<float>(AmountAt(level, {0, 3}));
    v.duration = 0.3f + 0.1f * static_cast<float>(AmountAt(level, {0, 3}));
    // With both counts at 2 the leap lasts 0.5 and homing may start at 0.5 * 0.4 = 0.2. With a
    // targeting count of 0 this equals duration, so Movement never gets to the homing branch.
    v.targeting = v.duration * (1.0f - 0.3f * static_cast<float>(AmountAt(level, {1, 4})));
    v.detectionArea = 4 + 4 * AmountAt(level, {4});
    return v;
}

Jumping::Jumping(Creature& owner, int lvl) : MovementAbility(owner, lvl) {
    const Values v = ValuesAt(level);
    startCost = v.startCost;
    requiredSurplus = v.requiredSurplus;
    speedBoost = v.speedBoost;
    duration = v.duration;
    targeting = v.targeting;
    detectionArea = v.detectionArea;
    layer = creature->meatEater ? Layer::meat : Layer::plant;
}

void Jumping::Begin() {
    MovementAbility::Begin();
    direction = creature->GetNormalizedDirection();
    creature->speedController = speedBoost;
    if (creature->body) creature->body->setLayer(Layer::SceneObject::duck);
    creature->DisableRigidbody();
    prepareToEnd = false;
    time = 0;
    target = nullptr;
    creature->StartLegsAnimation("jump");
    creature->LiftBody(-height, nullptr);
}

void Jumping::Movement() {
    // Written on each step, so steering during the leap has no effect; homing overrides it further
    // down.
    creature->currentDirection = direction;
    time += creature->world().time().deltaTime;
    // The descent has begun, and PrepareToEnd must not be called a second time.
    if (prepareToEnd) return;
    if (time > duration) {
        PrepareToEnd();
    } else if (time > targeting) {
        if (eng::Node* food = target.get()) {
            const glm::vec3 d = food->position() - creature->GetPosition();
            if (glm::length(d) < creature->GetHalfOfBodySize() + 4.0f) {
                creature->LiftBody(Engine::beginningHeight, nullptr);
                creature->EndAbility(*this);
            }
            // Food straight above or below has no flat direction, and normalising a zero vector
            // would give no usable number.
            const glm::vec2 flat(d.x, d.y);
            creature->currentDirection = glm::length(flat) > 0 ? glm::normalize(flat) : direction;
        } else {
            // While nothing is found the target stays empty, so the search is repeated on the next
            // step.
            FindFood();
        }
    }
}

void Jumping::FindFood() {
    auto* physics = creature->world().system<eng::Physics2D>();
    if (!physics || !creature->model) return;
    const glm::vec3 up = creature->model->up();
    // The front of the body lies against up. With a half size of 1 and an area of 4 the centre is
    // 5 ahead, and the circle covers 1 to 9 ahead.
    const glm::vec3 centre = creature->GetPosition() - up * (creature->GetHalfOfBodySize() +
                                                             static_cast<float>(detectionArea));
    // Plants are triggers; creatures' bodies are not, and a meat eater's search sees only them.
    const bool hitTriggers = physics->queriesHitTriggers();
    physics->setQueriesHitTriggers(!creature->meatEater);
    const auto found = physics->overlapCircleAll(
        {centre.x, centre.y}, static_cast<float>(detectionArea), static_cast<uint32_t>(layer));
    // The flag belongs to the whole physics system, so the old value goes back at once for other
    // queries.
    physics->setQueriesHitTriggers(hitTriggers);
    float nearest = 10000;
    for (eng::Collider2D* c : found) {
        IFood* food = c->object().getComponent<IFood>();
        if (!food || !food->IsEatable(*creature)) continue;
        // Distance is taken from the centre of the search circle, not from the creature.
        const float d = glm::length(centre - c->node().position());
        if (d < nearest) {
            nearest = d;
            target = &c->node();
        }
    }
}

void Jumping::PrepareToEnd() {
    prepareToEnd = true;
    // Passes this ability along with the descent instead of calling End here, unlike the lift in
    // Begin.
    creature->LiftBody(Engine::beginningHeight, this);
}

void Jumping::End() {
    MovementAbility::End();
    creature->speedController = 1;
    creature->RestoreDefaultLayer();
    creature->EnableRigidbody();
    creature->StartLegsAnimation();
    Landing::SettleOnFreeGround(*creature);
    creature->TryDrown();
}
