#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Core.hpp"
#include "play/creature/Ability.hpp"

// A short straight leap over whatever is on the ground. Upgraded, the last part of the leap
// homes in on food found ahead, and the jump ends as soon as the food is within reach.
class Jumping : public MovementAbility {
public:
    static constexpr float height = 4.0f;
    int detectionArea = 0;
    float duration = 0;  // seconds
    float speedBoost = 0;
    float targeting = 0;  // seconds after which the leap may turn toward food
    int layer = 0;        // layer mask of the food it may land on
    eng::Ref<eng::Node> target;
    glm::vec2 direction{0, 0};
    float time = 0;
    bool prepareToEnd = false;

    // The numbers at an upgrade level; every object of the class takes its own from here.
    struct Values {
        float startCost = 0;
        int requiredSurplus = 0;
        float speedBoost = 0;
        float duration = 0;
        float targeting = 0;
        int detectionArea = 0;
    };
    static Values ValuesAt(int level);

    Jumping(Creature& creature, int level);

    void Begin() override;
    bool Cancel() override { return false; }
    void End() override;
    void Movement() override;
    void PrepareToEnd() override;

    // The nearest eatable food around a point detectionArea beyond the front of the body.
    void FindFood();
};
