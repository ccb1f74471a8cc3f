/*
 * Fires one round from each held spike in a single call and is over at once. The constructor works
 * out damage and speed from the level and the number of spikes, and Begin passes the same Data to
 * each round it launches. An enemy gets a routine that triggers the ability on a timer.
 */
#include "abilities/Shooting.hpp"
#include "core/Templates.hpp"

#include <cmath>

#include "abilities/Round.hpp"
#include "core/Hand.hpp"
#include "play/creature/Creature.hpp"

namespace {
constexpr int shootingDamageUpgrades[] = {1, 4};
constexpr int shootingPoisonUpgrades[] = {3};
constexpr int shootingSpeedUpgrades[] = {0, 2};
}  // namespace

Shooting::Values Shooting::ValuesAt(int level) {
    Values v;
    v.damage = 35.0f + 5.0f * static_cast<float>(AmountAt(level, shootingDamageUpgrades));
    v.poison = AmountAt(level, shootingPoisonUpgrades) > 0;
    v.speed = 28 + 14 * AmountAt(level, shootingSpeedUpgrades);
    return v;
}

Shooting::Shooting(Creature& owner, int lvl, const HeldParts& held) : Ability(owner, lvl) {
    const Values v = ValuesAt(level);
    startCost = v.startCost;
    requiredSurplus = v.requiredSurplus;
    std::vector<Hand*> holders;
    for (Hand* h : held.spikes)
        if (h) holders.push_back(h);
    const int n = static_cast<int>(holders.size());
    if (n == 0) return;
    data = std::make_shared<Data>();
    // An odd count deals the total of the next even one. At 35 per spike, one spike hits for 70,
    // two for 35 each, three for about 46.7 each (140 in all) and four for 35 each (again 140).
    data->damage = (static_cast<float>(n % 2) / static_cast<float>(n) + 1.0f) * v.damage;
    if (creature->IsEnemy())
        data->damage *= (static_cast<float>(creature->GetSize()) + 2.0f) * 0.25f;
    data->poison = v.poison;
    data->speed = v.speed;
    for (Hand* h : holders) {
        hands.emplace_back(h->object().getComponent<eng::Animation>());
        claws.emplace_back(h->child);
    }
}

// Truncation makes 28 into 21 and 56 into 29; the result is slower only for speeds above 16.
int Shooting::EnemySpeed(int speed) {
    return static_cast<int>(std::sqrt(static_cast<float>(speed)) * 4.0f);
}

void Shooting::AssignEnemyAbility(Enemy&) {
    creature->startRoutine(UseAsEnemy());
}

bool Shooting::Check() {
    if (!data) return false;
    return Ability::Check();
}

void Shooting::Begin() {
    Ability::Begin();
    if (data) {
        const glm::vec2 d = creature->GetNormalizedDirection() * static_cast<float>(data->speed);
        const glm::vec3 velocity(d.x, d.y, 0.0f);
        const glm::quat rotation =
            creature->model ? creature->model->rotation() : glm::quat(1, 0, 0, 0);
        for (auto& spike : claws) {
            const auto& spine = Templates::get().round;
            if (!spike || !spine) continue;
            eng::SceneObject& shot = eng::instantiate(*spine);
            shot.node().setPosition(spike->position());
            shot.node().setRotation(rotation);
            if (auto* round = shot.getComponent<Round>()) round->Begin(*creature, data, velocity);
        }
        for (auto& hand : hands) {
            if (!hand) continue;
            hand->play("rangeAttack");
            hand->playQueued("stand");
        }
    }
    // Nothing is left to run once the rounds are launched, so the ability ends itself here.
    End();
}

void Shooting::End() {
    Ability::End();
}

eng::Routine Shooting::UseAsEnemy() {
    // This overwrites the stored speed, so the routine must start only once per object: a second
    // start would turn 21 into 18.
    if (data) data->speed = EnemySpeed(data->speed);
    Creature* self = creature;
    for (;;) {
        co_await eng::wait(8.0);
        self->ActiveAbility(*this);
    }
}
