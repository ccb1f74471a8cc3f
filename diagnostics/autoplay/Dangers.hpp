#pragma once
#include <vector>

#include <glm/vec2.hpp>

class Player;

namespace diagnostics {

// A living enemy that can hurt the player now, where it is, whether it is after the player's
// body at this moment, and how near it may come before the pilot runs.
struct Danger {
    glm::vec2 at{0};
    bool chasing = false;
    float reach = 0;
};

// Every enemy of the population that may eat the player (a bigger meat eater), near or far:
// what the all-knowing pilot runs from.
std::vector<Danger> dangersTo(Player& player);

// Whether a danger is close enough to be run from (within its reach).
bool worthFleeing(const Danger& danger, glm::vec2 at);

}  // namespace diagnostics
