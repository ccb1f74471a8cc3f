#pragma once
#include <cstdint>
#include <vector>

#include "diagnostics/report/Report.hpp"
#include "engine/core/System.hpp"

namespace diagnostics {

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

// A long run keeps its first `kept` checkpoints whole (near three hours of play at 60 frames a
// second; with some thirty enemies about 1 MB) and folds every later one into a running hash,
// so its memory stays bounded however long it runs while two runs that part late still differ
// in the report.
class StateFingerprint : public eng::System {
public:
    static constexpr uint64_t every = 300;
    static constexpr size_t kept = 2000;
    struct Rest {
        uint64_t count = 0;       // checkpoints folded in
        uint64_t firstFrame = 0;  // of the first of them
        uint64_t hash = 0;        // FNV-1a over their hashes, in order
    };
    void endFrame(eng::World& world) override;
    const std::vector<Checkpoint>& checkpoints() const { return checkpoints_; }
    const Rest& rest() const { return rest_; }
    // What is alive now, as a checkpoint of the current frame.
    static Checkpoint take(eng::World& world);

private:
    std::vector<Checkpoint> checkpoints_;
    Rest rest_;
};

// Adds the fingerprint to world, after its other systems.
StateFingerprint& addStateFingerprint(eng::World& world);

// "fingerprint" (null without the watcher): one object per checkpoint with frame, hash (16 hex
// digits), scene, player, DNA, enemies and food. Past the kept ones, "fingerprintRest" gives
// from (the first folded frame), checkpoints and hash.
void reportFingerprint(eng::World& world, JsonObject& out);

}  // namespace diagnostics
