#pragma once

// The game's world as the executable starts it, for tests: the game's services on a data folder
// of the test's own (settings and saves as a first start finds them) and a headless world with
// every system, the services attached. Scenes are the test's to register and load.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "content/startup/GameServices.hpp"
#include "engine/app/AppConfig.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "tests/support/InputSteps.hpp"

namespace hatchling::test {

struct GameWorldSetUp {
    int width = 1280, height = 720;  // the screen, in pixels
    std::optional<uint32_t> seed;    // the world's random stream; drawn when none is given
    bool offline = true;             // what the services take the network to be
    // The data folder, emptied first; the test's scratch()/"data" when none is given. Two worlds
    // alive at once each need their own.
    std::optional<std::filesystem::path> dataFolder;
};

class GameWorld {
public:
    explicit GameWorld(const GameWorldSetUp& setUp = {});
    // The world goes first, then the services; the session is reset after both.
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    eng::World& world() { return runner_->world(); }
    eng::Input& input() { return *world().system<eng::Input>(); }
    eng::HeadlessRunner& runner() { return *runner_; }
    content::GameServices& services() { return *services_; }
    // The data folder the services settled on.
    std::filesystem::path dataFolder() const { return services_->folders().data; }

    void frames(int n) { runner_->frames(n); }
    InputSteps steps() {
        return {input(), [this](int n) { frames(n); }};
    }

private:
    std::unique_ptr<content::GameServices> services_;
    std::unique_ptr<eng::HeadlessRunner> runner_;
};

}  // namespace hatchling::test
