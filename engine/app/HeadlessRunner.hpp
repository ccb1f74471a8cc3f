#pragma once
#include <memory>

#include "engine/app/AppConfig.hpp"
#include "engine/core/World.hpp"

namespace eng {

class App;

// Steps a world frame by frame with exactly 1/30 s per frame: for tests, benchmarks and
// scripted runs. Nothing is drawn or heard.
//
// HeadlessRunner() is a world without systems, for tests of the core and of one system, which
// add the system they test. HeadlessRunner(everySystem) is the world of a headless App: every
// system the game runs with, added in the App's frame order (null video and audio), so code
// that reaches for a system finds it where the game has it.
class HeadlessRunner {
public:
    static constexpr float frameTime = 1.0f / 30.0f;
    struct EverySystem {};
    static constexpr EverySystem everySystem{};

    HeadlessRunner() : own_(std::make_unique<World>()), world_(own_.get()) {}
    explicit HeadlessRunner(EverySystem, AppConfig config = {});

    World& world() { return *world_; }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world_->step(frameTime);
    }
    // Runs frames until the scaled clock has advanced by at least seconds.
    void seconds(double s) {
        const double end = world_->time().time + s - 1e-9;
        while (world_->time().time < end)
            world_->step(frameTime);
    }

private:
    std::unique_ptr<World> own_;
    std::shared_ptr<App> app_;  // made where App is complete, so this header needs no App
    World* world_ = nullptr;
};

}  // namespace eng
