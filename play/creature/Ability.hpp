#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Routine.hpp"

class Creature;
class Enemy;
class Hand;

// The holders the creature's dressing made for the parts an ability works with: the hands that
// hold claws, and those that hold spikes. A new ability takes what it needs of them when made.
struct HeldParts {
    std::vector<Hand*> claws;
    std::vector<Hand*> spikes;
};

// Something a creature does on demand besides walking and eating. The creature owns its ability
// objects; an ability keeps its creature for its whole life.
//
// Starting and stopping goes through Creature::ActiveAbility: an exclusive ability (priority 1)
// becomes the creature's current ability while it runs, a free one (priority 0) runs alongside
// anything.
class Ability {
public:
    Creature* creature = nullptr;
    bool inUse = false;
    uint8_t priority = 0;
    int requiredSurplus = 10;
    float startCost = 0;
    int level = 0;
    // Starts through Creature::ActiveAbility since the creature was made (the run's report).
    int uses = 0;

    Ability(Creature& creature, int level);
    virtual ~Ability() = default;
    Ability(const Ability&) = delete;
    Ability& operator=(const Ability&) = delete;

    virtual void AssignEnemyAbility(Enemy& enemy);
    virtual void Begin();
    virtual bool Cancel();
    virtual bool Check();
    virtual void End();
    virtual bool IsInUse();
    virtual eng::Routine UseAsEnemy();

    // Pays cost when at least cost + surplus is left; otherwise changes nothing.
    bool CheckStamina(float cost, int surplus);
    bool CheckStamina(float cost);
    // How many of the upgrade numbers in args the ability's level has bought.
    int GetAmount(std::span<const int> args) const;
    int GetAmount(std::initializer_list<int> args) const {
        return GetAmount(std::span<const int>(args.begin(), args.size()));
    }
    // The same count for an ability at level, for numbers read without an ability object.
    static int AmountAt(int level, std::span<const int> args);
    static int AmountAt(int level, std::initializer_list<int> args) {
        return AmountAt(level, std::span<const int>(args.begin(), args.size()));
    }
};

// An ability that takes over the creature's movement while it runs.
class MovementAbility : public Ability {
public:
    float movementCost = 0;

    MovementAbility(Creature& creature, int level);

    void Begin() override;
    bool Check() override;
    void End() override;

    virtual bool IsMovementAvailable();
    virtual void Movement();
    virtual void PrepareToEnd();
    virtual bool IsControllingLegs();

    // A cost per second, paid once a frame at 30 frames a second.
    void SetMovementCost(float value);
};
