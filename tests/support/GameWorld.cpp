/*
 * Builds a headless game world on an emptied data folder and takes it down again, resetting the
 * session at both ends so that one test's state doesn't reach the next.
 */
#include "tests/support/GameWorld.hpp"

#include "content/startup/GameConfig.hpp"
#include "tests/support/Scratch.hpp"
#include "tests/support/Session.hpp"

namespace hatchling::test {

GameWorld::GameWorld(const GameWorldSetUp& setUp) {
    resetSession();
    eng::AppConfig config = content::gameConfig();
    config.headless = true;
    config.width = setUp.width;
    config.height = setUp.height;
    config.seed = setUp.seed;
    // Every world of a test starts from an empty data folder, as a first start does.
    const std::filesystem::path data = setUp.dataFolder.value_or(scratch() / "data");
    std::filesystem::remove_all(data);
    config.dataDir = data.string();
    services_ = std::make_unique<content::GameServices>(config, setUp.offline);
    // The services may settle on another folder than the one asked for; the runner must use the
    // same one.
    config.dataDir = services_->folders().data;
    runner_ = std::make_unique<eng::HeadlessRunner>(eng::HeadlessRunner::everySystem, config);
    services_->attach(world());
}

GameWorld::~GameWorld() {
    runner_.reset();
    services_.reset();
    resetSession();
}

}  // namespace hatchling::test
