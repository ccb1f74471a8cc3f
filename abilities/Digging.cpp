/*
 * Counts down the digging-in phase in a routine, then starts the underground ability it owns.
 * Begin holds the body still and starts Action, whose last step calls End, and End passes control
 * to digging. Cancel and IsInUse look at both phases.
 */
#include "abilities/Digging.hpp"

#include "core/Info.hpp"
#include "play/creature/Creature.hpp"

Digging::Values Digging::ValuesAt(int level) {
    Values v;
    v.startCost = 30.0f - 10.0f * static_cast<float>(AmountAt(level, {0}));
    // A count of 0 gives 1.4 * 30 = 42 steps, a count of 1 gives 21.
    v.diggingTime =
        static_cast<int>((static_cast<float>(AmountAt(level, {2})) * -0.7f + 1.4f) * 30.0f);
    return v;
}

Digging::Digging(Creature& owner, int lvl) : MovementAbility(owner, lvl), digging(owner, lvl) {
    const Values v = ValuesAt(level);
    startCost = v.startCost;
    requiredSurplus = v.requiredSurplus;
    diggingTime = v.diggingTime;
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
        // Cancel clears the use through the base class, and the routine must then stop without
        // reaching End.
        if (!inUse) co_return;
        ++count;
    }
}

void Digging::End() {
    MovementAbility::End();
    creature->UnblockRigidbody();
    creature->ActiveAbility(digging);
}

bool Digging::Cancel() {
    if (digging.IsInUse()) {
        creature->EndAbility(digging);
    } else {
        // Calls the base End, since this class's own End would start the underground phase.
        MovementAbility::End();
        creature->StartLegsAnimation();
        creature->UnblockRigidbody();
    }
    return false;
}

bool Digging::IsInUse() {
    return inUse || digging.IsInUse();
}
