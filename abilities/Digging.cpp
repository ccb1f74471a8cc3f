/*
 * Runs the digging-in phase and links it to the underground one. Begin pins the creature and
 * starts Action, which counts fixed steps and then calls End, and End starts the nested digging
 * ability.
 */
#include "abilities/Digging.hpp"

#include "core/Info.hpp"
#include "play/creature/Creature.hpp"

Digging::Digging(Creature& owner, int lvl) : MovementAbility(owner, lvl), digging(owner, lvl) {
    startCost = 30.0f - 10.0f * static_cast<float>(GetAmount({0}));
    requiredSurplus = 0;
    // 1.4 * 30 = 42 steps, halved to 21 from level 3.
    diggingTime = static_cast<int>((static_cast<float>(GetAmount({2})) * -0.7f + 1.4f) * 30.0f);
}

bool Digging::Check() {
    if (creature->movementAbility) return false;
    return MovementAbility::Check();
}

void Digging::Begin() {
    MovementAbility::Begin();
    creature->BlockRigidbody();
    creature->StartLegsAnimation("dig");
    creature->startRoutine(Action());
}

eng::Routine Digging::Action() {
    int count = 0;
    for (;;) {
        if (count >= diggingTime) {
            End();
            co_return;
        }
        co_await Info::waitFixed;
        // Cancel clears inUse, which stops the count before it can reach End.
        if (!inUse) co_return;
        ++count;
    }
}

void Digging::End() {
    MovementAbility::End();
    creature->UnblockRigidbody();
    // Must follow MovementAbility::End: digging's own Check refuses while movementAbility is set.
    creature->ActiveAbility(digging);
}

bool Digging::Cancel() {
    if (digging.IsInUse()) {
        creature->EndAbility(digging);
    } else {
        // The base End is called on purpose, since Digging::End would start the underground phase.
        MovementAbility::End();
        creature->StartLegsAnimation();
        creature->UnblockRigidbody();
    }
    return false;
}

bool Digging::IsInUse() {
    return inUse || digging.IsInUse();
}
