/*
 * Integer division finds a stage's run and a table gives that run's land: stage 17 is in run 2,
 * land 0.
 */
#include "map/StageLands.hpp"

#include <algorithm>
#include <array>

#include "core/Engine.hpp"

namespace {

constexpr std::array<int, 10> landOfRun{2, 4, 0, 3, 1, 2, 4, 0, 3, 1};
static_assert(landOfRun.size() * Engine::mapPerLand == Engine::amountOfLevels);

}  // namespace

int landOfStage(int stage) {
    const int run = std::clamp(stage / Engine::mapPerLand, 0, int(landOfRun.size()) - 1);
    return landOfRun[size_t(run)];
}
