#pragma once
#include "abilities/DiggingAction.hpp"
#include "engine/core/Routine.hpp"
#include "play/creature/Ability.hpp"

// Digs in on the spot for diggingTime fixed steps, then hands over to its DiggingAction, which
// moves underground. The one button addresses both phases.
class Digging : public MovementAbility {
public:
    DiggingAction digging;
    int diggingTime = 0;  // fixed steps

    // The numbers at an upgrade level; every object of the class takes its own from here.
    struct Values {
        float startCost = 0;
        int requiredSurplus = 0;
        int diggingTime = 0;  // fixed steps
    };
    static Values ValuesAt(int level);

    Digging(Creature& creature, int level);

    void Begin() override;
    bool Cancel() override;
    bool Check() override;
    void End() override;
    bool IsInUse() override;

    eng::Routine Action();
};
