#pragma once
#include <cstdint>
#include <vector>

#include "diagnostics/report/Report.hpp"
#include "engine/core/System.hpp"

namespace content {

// Every 300 frames, what is alive in the game as a handful of numbers and their hash: the scene,
// the player (position, health, stamina, size), the stage's DNA, every enemy (position, health)
// and the food in play (bushes, fruits, mushrooms). Two runs that should be one (a seeded run
// twice, a recording and its replay) show in the report's "fingerprint" where they part;
// scripts/replay-diff.sh names the first frame and field.
struct Checkpoint {
    uint64_t frame = 0;
    int scene = -1;
    std::vector<double> player;  // x, y, z, health, stamina, size; empty without a player
    double DNA = 0;
    std::vector<double> enemies;  // x, y, health of each, meat eaters first
    std::vector<double> food;     // bushes, fruits, mushrooms
    uint64_t hash = 0;            // FNV-1a over all of the above
};

class StateFingerprint : public eng::System {
public:
    static constexpr uint64_t every = 300;
    void endFrame(eng::World& world) override;
    const std::vector<Checkpoint>& checkpoints() const { return checkpoints_; }
    // What is alive now, as a checkpoint of the current frame.
    static Checkpoint take(eng::World& world);

private:
    std::vector<Checkpoint> checkpoints_;
};

// Adds the fingerprint to world, after its other systems.
StateFingerprint& addStateFingerprint(eng::World& world);

// "fingerprint" (null without the watcher): one object per checkpoint with frame, hash (16 hex
// digits), scene, player, DNA, enemies and food.
void reportFingerprint(eng::World& world, JsonObject& out);

}  // namespace content
