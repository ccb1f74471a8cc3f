#pragma once
#include "engine/core/World.hpp"

namespace eng {

// Steps a world frame by frame with exactly 1/30 s per frame: for tests, benchmarks and
// scripted runs. Nothing is drawn or heard.
class HeadlessRunner {
public:
    static constexpr float frameTime = 1.0f / 30.0f;

    World& world() { return world_; }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world_.step(frameTime);
    }
    // Runs frames until the scaled clock has advanced by at least seconds.
    void seconds(double s) {
        const double end = world_.time().time + s - 1e-9;
        while (world_.time().time < end)
            world_.step(frameTime);
    }

private:
    World world_;
};

}  // namespace eng
