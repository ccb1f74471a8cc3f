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

    // The area follows the player's body.
    void SetPosition(glm::vec3 position) { node().setPosition(position); }

    // A creature's size level changed (or it hid): chasers look at it again.
    static void SendInformationToAggressors(IFood& target);
    // Food that is gone or out of reach: chasers forget it.
    static void WipeAggressorsInformation(IFood& target);
};
