#pragma once
#include <vector>

#include "engine/anim/Animation.hpp"
#include "engine/core/Core.hpp"
#include "play/creature/Ability.hpp"

// Flies above everything until stamina runs out or the player lands. Ending is two calls: the
// first starts the descent, which is free, and the end of the descent ends the flight.
class Wing : public MovementAbility {
public:
    static constexpr float height = 4.0f;
    std::vector<eng::Ref<eng::Animation>> animations;
    float savedMovementCost = 0;  // the cost of flying, put back after landing
    float speed = 0;
    bool invisibility = false;
    bool fellDown = false;

    // The numbers at an upgrade level; every object of the class takes its own from here.
    struct Values {
        float startCost = 0;
        int requiredSurplus = 10;
        float costPerSecond = 0;
        float speed = 0;
        bool invisibility = false;
    };
    static Values ValuesAt(int level);

    Wing(Creature& creature, int level);

    void Begin() override;
    bool Cancel() override { return !fellDown; }
    void End() override;

private:
    void PlayWings(bool flying);
};
