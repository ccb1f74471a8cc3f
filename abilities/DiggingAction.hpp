#pragma once
#include "engine/core/Core.hpp"
#include "play/creature/Ability.hpp"

// The underground half of digging: the body is hidden and out of physics and moves slowly;
// standing still costs nothing, and with no stamina left it stays under but cannot move.
class DiggingAction : public MovementAbility {
public:
    float speedController = 0;

    // The numbers at an upgrade level; every object of the class takes its own from here.
    struct Values {
        float startCost = 0;
        int requiredSurplus = 0;
        float speedController = 0;
        float costPerSecond = 0;
    };
    static Values ValuesAt(int level);
    // What shows above ground where a creature moves under it; published by General.

    DiggingAction(Creature& creature, int level);

    void Begin() override;
    void End() override;
    bool IsMovementAvailable() override;
    void Movement() override;

private:
    eng::Ref<eng::SceneObject> shownMarker_;
};
