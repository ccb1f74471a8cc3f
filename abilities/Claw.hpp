#pragma once
#include <vector>

#include "engine/anim/Animation.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "play/creature/Ability.hpp"

// Claws held by hands hurt whatever edible body their hit circles touch, every third movement
// step while the attack runs. The attack runs beside any exclusive ability but never beside
// another movement ability.
class Claw : public MovementAbility {
public:
    static constexpr int break_ = 3;  // "break" is a keyword in C++
    float damage = 0;
    bool lockRotation = false;
    std::vector<eng::Ref<eng::CircleCollider2D>> circleColliders;
    std::vector<eng::Ref<eng::Animation>> hands;
    std::vector<eng::Ref<eng::Node>> claws;
    float rotationZ = 0;
    int count = 0;

    // The numbers at an upgrade level; every object of the class takes its own from here.
    struct Values {
        float startCost = 0;
        int requiredSurplus = 10;
        float damage = 0;  // per hit, every break_ movement steps
        float costPerSecond = 0;
        bool lockRotation = false;
    };
    static Values ValuesAt(int level);
    int hits = 0;  // blows that landed on a creature since the claw was made (the run's report)

    // Takes the claw holders of held, as the creature's dressing has just made them.
    Claw(Creature& creature, int level, const HeldParts& held = {});

    void AssignEnemyAbility(Enemy& enemy) override;
    void Begin() override;
    void End() override;
    void Movement() override;
    bool IsControllingLegs() override;
    eng::Routine UseAsEnemy() override;

    void EnableColliders(bool enable);
};
