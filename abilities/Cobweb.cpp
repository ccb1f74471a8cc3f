/*
 * Lays a web in a single call: Begin makes the web, hands it the creature and the data, plays the
 * spinneret animations and ends the ability at once. After that the web runs on its own copy of
 * the template, and an enemy repeats the whole act from a routine.
 */
#include "abilities/Cobweb.hpp"
#include "core/Templates.hpp"

#include "abilities/Spiderweb.hpp"
#include "core/Main.hpp"
#include "play/creature/Creature.hpp"

namespace {
constexpr int cobwebCostUpgrades[] = {0, 4};
constexpr int cobwebDurationUpgrades[] = {2};
constexpr int cobwebScaleUpgrades[] = {1};
constexpr int cobwebLifeUpgrades[] = {3};
}  // namespace

Cobweb::Values Cobweb::ValuesAt(int level) {
    Values v;
    // A cost count of 2 gives 40 - 16 = 24. One upgrade each brings the hold from 4 to 6, the
    // scale from 1 to 1.5 and the life from 30 to 40.
    v.startCost = 40.0f - 8.0f * static_cast<float>(AmountAt(level, cobwebCostUpgrades));
    v.data.duration = 4.0f + 2.0f * static_cast<float>(AmountAt(level, cobwebDurationUpgrades));
    v.data.scale =
        glm::vec3(1.0f + 0.5f * static_cast<float>(AmountAt(level, cobwebScaleUpgrades)));
    v.data.timeOfLife = 30.0f + 10.0f * static_cast<float>(AmountAt(level, cobwebLifeUpgrades));
    return v;
}

Cobweb::Cobweb(Creature& owner, int lvl) : Ability(owner, lvl) {
    const Values v = ValuesAt(level);
    requiredSurplus = v.requiredSurplus;
    startCost = v.startCost;
    data = v.data;
    if (creature->model)
        for (auto* a : Main::GetAllChildrenWithTag<eng::Animation>(*creature->model, "Cobweb"))
            if (a) animations.emplace_back(a);
}

void Cobweb::AssignEnemyAbility(Enemy&) {
    creature->startRoutine(UseAsEnemy());
}

void Cobweb::Begin() {
    Ability::Begin();
    if (const auto& cobweb = Templates::get().cobweb) {
        eng::SceneObject& web = eng::instantiate(*cobweb);
        if (auto* s = web.getComponent<Spiderweb>()) s->Begin(*creature, data);
    }
    for (auto& a : animations)
        if (a) a->play();
    // Nothing is left to run over time, so the ability must not stay in use.
    End();
}

void Cobweb::End() {
    Ability::End();
}

eng::Routine Cobweb::UseAsEnemy() {
    Creature* self = creature;
    for (;;) {
        co_await eng::wait(10.0);
        self->ActiveAbility(*this);
    }
}
