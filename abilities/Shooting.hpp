#pragma once
#include <memory>
#include <vector>

#include "engine/anim/Animation.hpp"
#include "engine/core/Core.hpp"
#include "play/creature/Ability.hpp"

// Every spike held by a hand or a tail fires one projectile along the creature's heading. The
// spikes share the damage: one spike hits twice as hard as each of two.
class Shooting : public Ability {
public:
    struct Data {
        float damage = 0;
        bool poison = false;
        int speed = 0;  // world units per second
    };

    // Shared with the projectiles in flight; none when the creature holds no spike.
    std::shared_ptr<Data> data;
    std::vector<eng::Ref<eng::Animation>> hands;
    std::vector<eng::Ref<eng::Node>> claws;

    // The numbers at an upgrade level; every object of the class takes its own from here.
    // damage is each spike's when the creature holds an even number of them.
    struct Values {
        float startCost = 30;
        int requiredSurplus = 0;
        float damage = 0;
        bool poison = false;
        int speed = 0;
    };
    static Values ValuesAt(int level);

    // Takes the spike holders of held, as the creature's dressing has just made them.
    Shooting(Creature& creature, int level, const HeldParts& held = {});

    void AssignEnemyAbility(Enemy& enemy) override;
    void Begin() override;
    // A creature without spikes (the player may remove them and keep the ability) has nothing
    // to fire: the trigger does nothing and costs nothing.
    bool Check() override;
    void End() override;
    eng::Routine UseAsEnemy() override;

    // An enemy's spikes fly slower: the square root of the speed, times 4, truncated.
    static int EnemySpeed(int speed);
};
