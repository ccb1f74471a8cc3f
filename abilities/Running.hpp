#pragma once
#include "play/creature/Ability.hpp"

// Runs faster than walking, turning no quicker than agility allows: with no input the creature
// keeps running straight ahead.
class Running : public MovementAbility {
public:
    int agility = 0;       // degrees per second the heading may turn
    float speedBoost = 0;  // factor on the creature's speed
    float lastZ = 0;       // the heading, in degrees

    // The numbers at an upgrade level; every object of the class takes its own from here.
    struct Values {
        float startCost = 10;
        int requiredSurplus = 10;
        float costPerSecond = 0;
        float speedBoost = 0;
        int agility = 0;
    };
    static Values ValuesAt(int level);

    Running(Creature& creature, int level);

    void Begin() override;
    void End() override;
    void Movement() override;
};
