#include <gtest/gtest.h>

#include <string>

#include "diagnostics/report/Report.hpp"
#include "diagnostics/report/StateFingerprint.hpp"
#include "engine/core/World.hpp"

namespace {

using diagnostics::StateFingerprint;

// Ends `checkpoints` checkpoint frames; `odd` (a 1-based checkpoint number, 0 for none) is
// taken on a frame one checkpoint later, so its hash differs from a plain run's.
void run(eng::World& world, StateFingerprint& watcher, uint64_t checkpoints, uint64_t odd = 0) {
    for (uint64_t k = 1; k <= checkpoints; ++k) {
        world.time().frameCount = (k == odd ? k + checkpoints : k) * StateFingerprint::every;
        watcher.endFrame(world);
    }
}

std::string fingerprintOf(uint64_t checkpoints, uint64_t odd = 0) {
    eng::World world;
    StateFingerprint& watcher = diagnostics::addStateFingerprint(world);
    run(world, watcher, checkpoints, odd);
    diagnostics::JsonObject out;
    diagnostics::reportFingerprint(world, out);
    return out.dump();
}

}  // namespace

TEST(StateFingerprint, KeepsTheFirstCheckpointsAndFoldsTheRest) {
    eng::World world;
    StateFingerprint& watcher = diagnostics::addStateFingerprint(world);
    run(world, watcher, StateFingerprint::kept + 3);
    ASSERT_EQ(watcher.checkpoints().size(), StateFingerprint::kept);
    EXPECT_EQ(watcher.checkpoints().back().frame, StateFingerprint::kept * StateFingerprint::every);
    EXPECT_EQ(watcher.rest().count, 3u);
    EXPECT_EQ(watcher.rest().firstFrame, (StateFingerprint::kept + 1) * StateFingerprint::every);
}

TEST(StateFingerprint, ReportNamesTheFoldedRestOnlyPastTheKeptCheckpoints) {
    const std::string within = fingerprintOf(StateFingerprint::kept);
    EXPECT_EQ(within.find("fingerprintRest"), std::string::npos);

    const std::string past = fingerprintOf(StateFingerprint::kept + 2);
    EXPECT_NE(past.find("\"fingerprintRest\""), std::string::npos)
        << past.substr(past.size() - 200);
    EXPECT_NE(past.find("\"checkpoints\": 2"), std::string::npos) << past.substr(past.size() - 200);
    // The same run twice gives the same report; one that parts after the kept checkpoints does not.
    EXPECT_EQ(past, fingerprintOf(StateFingerprint::kept + 2));
    EXPECT_NE(past, fingerprintOf(StateFingerprint::kept + 2, StateFingerprint::kept + 2));
}
