#pragma once
#include "abilities/Ability.hpp"
#include "abilities/DiggingAction.hpp"
#include "engine/core/Routine.hpp"

// Digs in on the spot for diggingTime fixed steps, then hands over to its DiggingAction, which
// moves underground. The one button addresses both phases.
class Digging : public MovementAbility {
public:
    DiggingAction digging;
    int diggingTime = 0;  // fixed steps

    Digging(Creature& creature, int level);

    void Begin() override;
    bool Cancel() override;
    bool Check() override;
    void End() override;
    bool IsInUse() override;

    eng::Routine Action();
};
