#include <gtest/gtest.h>

#include <csignal>

#include "engine/app/App.hpp"
#include "engine/core/Core.hpp"
#include "engine/platform/StopSignals.hpp"

namespace {

// Sends the process a signal from inside a frame, as a shell's kill would mid-run.
class SignalAt : public eng::ComponentOf<SignalAt> {
public:
    int frame = 5;
    int signal = SIGTERM;
    int frames = 0;
    void update() override {
        if (++frames == frame) std::raise(signal);
    }
};

}  // namespace

// The handler only records the signal; the loop ends after the frame it came in, as a quit
// would, and the exit code is the shell's 128 + signal.
TEST(StopSignal, EndsTheRunAfterTheFrameItCameIn) {
    for (int sig : {SIGTERM, SIGINT}) {
        eng::resetStopSignal();
        eng::AppConfig config;
        config.headless = true;
        config.frames = 1000;  // a bound, should the signal be missed
        eng::App app(config);
        ASSERT_TRUE(app.ok()) << app.error();
        auto& at = app.world().create("Signal").addComponent<SignalAt>();
        at.signal = sig;
        EXPECT_EQ(app.run(), 128 + sig) << eng::stopSignalName(sig);
        EXPECT_EQ(at.frames, at.frame) << "no frame ran after the one the signal came in";
        EXPECT_EQ(app.stoppedBy(), sig);
    }
    eng::resetStopSignal();
}
