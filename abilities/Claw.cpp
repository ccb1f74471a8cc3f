/*
 * Runs a melee attack that hurts through hit circles carried along with the claws. The constructor
 * fills hands, claws and circleColliders from the same holders in the same order, Begin and End
 * switch the circles and the hand animation, and Movement places the circles and deals the damage.
 * The circles stay off between attacks.
 */
#include "abilities/Claw.hpp"
#include "core/Templates.hpp"

#include "core/Hand.hpp"
#include "core/Info.hpp"
#include "play/creature/Creature.hpp"

namespace {
constexpr int clawDamageUpgrades[] = {0, 1, 4};
constexpr int clawCostUpgrades[] = {2};
constexpr int clawContactsPerHit = 10;
}  // namespace

Claw::Values Claw::ValuesAt(int level) {
    Values v;
    // Scaling by break_ keeps the damage per step the same if the gap between hits is changed. A
    // count of 0 gives 35 / 30 * 3 = 3.5 a hit, a count of 2 gives 4.9.
    v.damage = (35.0f + 7.0f * static_cast<float>(AmountAt(level, clawDamageUpgrades))) / 30.0f *
               static_cast<float>(break_);
    v.costPerSecond = 20.0f - 4.0f * static_cast<float>(AmountAt(level, clawCostUpgrades));
    v.lockRotation = level > 2;
    return v;
}

Claw::Claw(Creature& owner, int lvl, const HeldParts& held) : MovementAbility(owner, lvl) {
    priority = 0;
    const Values v = ValuesAt(level);
    startCost = v.startCost;
    requiredSurplus = v.requiredSurplus;
    damage = v.damage;
    SetMovementCost(v.costPerSecond);
    lockRotation = v.lockRotation;
    for (Hand* holder : held.claws) {
        if (!holder) continue;
        hands.emplace_back(holder->object().getComponent<eng::Animation>());
        claws.emplace_back(holder->child);
        eng::Ref<eng::CircleCollider2D> hit;
        const auto& colliderObject = Templates::get().clawColliderObject;
        if (colliderObject && creature->transform) {
            eng::SceneObject& o = eng::instantiate(*colliderObject, creature->transform.get());
            hit = o.getComponent<eng::CircleCollider2D>();
        }
        // A missing circle is still pushed as an empty reference, so that index i means the same
        // claw in claws and in circleColliders.
        circleColliders.push_back(hit);
    }
    // A hit circle that starts switched on would only wait, unused, for the first attack.
    EnableColliders(false);
    for (auto& hand : hands)
        if (hand) hand->play();
}

void Claw::AssignEnemyAbility(Enemy&) {
    // The enemy is this ability's creature: its routine dies with it.
    creature->startRoutine(UseAsEnemy());
}

void Claw::Begin() {
    MovementAbility::Begin();
    // The heading at the start of the attack, which Movement sets again on each step when
    // lockRotation is on.
    rotationZ = creature->rigidbody ? creature->rigidbody->rotation() : 0.0f;
    EnableColliders(true);
    count = 0;
    for (auto& hand : hands)
        if (hand) hand->play("meleeAttack");
}

void Claw::End() {
    MovementAbility::End();
    EnableColliders(false);
    for (auto& hand : hands)
        if (hand) hand->play();
}

void Claw::Movement() {
    // The circles hang on the creature's transform, not on the claws, so they have to be brought
    // to the claws before their contacts are read.
    for (size_t i = 0; i < circleColliders.size() && i < claws.size(); ++i)
        if (circleColliders[i] && claws[i])
            circleColliders[i]->node().setPosition(claws[i]->position());
    ++count;
    // The count has already gone up, so hits fall on steps 3, 6, 9 and so on after Begin.
    if (count % break_ == 0) {
        for (auto& circle : circleColliders) {
            if (!circle) continue;
            for (eng::Collider2D* other : circle->contacts(clawContactsPerHit)) {
                if (Creature* victim = Info::GetCreatureFromMeat(*other)) {
                    // Cause and attacker are noted first, so they are on record when the health
                    // changes.
                    victim->NoteHarm(Harm::Cause::Claw, creature);
                    victim->SetHealth(-damage);
                    ++hits;
                }
            }
        }
    }
    if (lockRotation) creature->SetRotation(rotationZ);
    MovementAbility::Movement();
}

bool Claw::IsControllingLegs() {
    return false;
}

eng::Routine Claw::UseAsEnemy() {
    Creature* self = creature;
    // A round takes five seconds: ActiveAbility is called after four and again one second later.
    // The loop has no exit of its own.
    for (;;) {
        co_await eng::wait(4.0);
        self->ActiveAbility(*this);
        co_await eng::wait(1.0);
        self->ActiveAbility(*this);
    }
}

void Claw::EnableColliders(bool enable) {
    for (auto& circle : circleColliders)
        if (circle) circle->setEnabled(enable);
}
