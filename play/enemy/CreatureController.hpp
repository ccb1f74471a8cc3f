#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Core.hpp"

class Enemy;
class IFood;

// The enemy population around the player. Its lists of living enemies outlive the scene; each
// Game scene empties them before its first frame. Creating and removing enemies builds on this.
class CreatureController : public eng::ComponentOf<CreatureController> {
public:
    static inline std::vector<eng::Ref<Enemy>> meatEaters;
    static inline std::vector<eng::Ref<Enemy>> plantEaters;

    // The stage's enemy templates, set by the stage setup: four meat eaters with start sizes
    // -1 to 2, and a weak and a strong plant eater.
    std::vector<eng::Ref<eng::SceneObject>> meatEnemies;
    std::vector<eng::Ref<eng::SceneObject>> plantEnemies;
    // The chance that a new plant eater comes from the weak template.
    static inline float probabilityOfWeakPlantEater = 0.75f;

    // The area follows the player's body.
    void SetPosition(glm::vec3 position) { node().setPosition(position); }

    // A creature's size level changed (or it hid): chasers look at it again.
    static void SendInformationToAggressors(IFood& target);
    // Food that is gone or out of reach: chasers forget it.
    static void WipeAggressorsInformation(IFood& target);

    void visitRefs(eng::RefVisitor& v) override {
        v(meatEnemies);
        v(plantEnemies);
    }
};
