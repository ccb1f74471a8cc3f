#pragma once
#include <vector>

#include <glm/vec2.hpp>

class Player;

namespace content {

// A living enemy that may eat the player now (a bigger meat eater), where it is and whether it
// is after the player's body at this moment.
struct Danger {
    glm::vec2 at{0};
    bool chasing = false;
};

// Every danger to the player among the population's enemies, near or far.
std::vector<Danger> dangersTo(Player& player);

// Whether a danger is close enough to be run from: a chaser is fled from further away, as it
// comes on at the player's own pace.
bool worthFleeing(const Danger& danger, glm::vec2 at);

}  // namespace content
