#pragma once
#include "engine/core/Core.hpp"
#include "play/creature/Ability.hpp"

class SonarController;

// Shows for a few seconds where the other creatures are: a HUD icon for every meat-eating
// enemy, and with "Food detection" the prey too. Only the player's creature gets the panel; a
// sonar without one can never start.
class Sonar : public Ability {
public:
    eng::Ref<eng::SceneObject> gameObject;  // the HUD panel
    int duration = 0;                       // seconds the panel stays fully visible
    bool plantEater = false;                // "Food detection"

    // The numbers at an upgrade level; every object of the class takes its own from here.
    struct Values {
        float startCost = 0;
        int requiredSurplus = 10;
        int duration = 0;
        bool plantEater = false;
    };
    static Values ValuesAt(int level);

    Sonar(Creature& creature, int level);

    void Begin() override;
    bool Cancel() override;
    bool Check() override;
    void End() override;

    SonarController* Controller() const;
};
