#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "diagnostics/autoplay/Dangers.hpp"

class Creature;
class Player;

namespace eng {
class Camera;
}

namespace diagnostics {

// What the pilot may know of the stage at one moment, as a player would: what the camera
// shows, and while the sonar's panel is up, the meat eaters it marks (and with its food
// detection the prey: plants within the enemies' area for a plant eater, plant eaters for a
// meat eater). The all-knowing pilot sees everything.
class Perception {
public:
    static Perception Now(Player& player, bool omniscient);

    bool omniscient() const { return omniscient_; }
    // On screen (or known to the all-knowing pilot).
    bool Sees(glm::vec2 at) const;
    // A living enemy the pilot knows of now: on screen, or marked by the sonar.
    bool Knows(const Creature& creature) const;
    // Food the sonar's food detection shows (a plant near enough, for a plant eater).
    bool SonarShowsFood(glm::vec2 at) const;

private:
    bool omniscient_ = true;
    const eng::Camera* camera_ = nullptr;
    bool sonar_ = false;
    bool sonarFood_ = false;
    bool meatEater_ = false;
    glm::vec2 at_{0};
    float area_ = 0;
};

// The creatures the pilot knows of that can hurt it, each with the distance at which it is run
// from: a bigger meat eater (further off when it chases the player), and any enemy armed with
// claws, spikes, webs or bombs that the player cannot simply eat, at its weapon's reach.
std::vector<Danger> perceivedDangers(Player& player, const Perception& seen);

}  // namespace diagnostics
