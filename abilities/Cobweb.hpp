#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/anim/Animation.hpp"
#include "engine/core/Core.hpp"
#include "play/creature/Ability.hpp"

// Lays a web behind the creature that holds the first creature to step in, its maker too
// unless it walks on webs.
class Cobweb : public Ability {
public:
    struct Data {
        float duration = 0;  // seconds a caught creature is held
        glm::vec3 scale{1};
        float timeOfLife = 0;  // seconds an untouched web lasts
    };

    Data data;
    std::vector<eng::Ref<eng::Animation>> animations;  // the spinnerets on the model

    // The numbers at an upgrade level; every object of the class takes its own from here.
    struct Values {
        float startCost = 0;
        int requiredSurplus = 0;
        Data data;
    };
    static Values ValuesAt(int level);

    Cobweb(Creature& creature, int level);

    void AssignEnemyAbility(Enemy& enemy) override;
    void Begin() override;
    void End() override;
    eng::Routine UseAsEnemy() override;
};
