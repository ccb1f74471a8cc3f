#include "content/startup/GameServices.hpp"

#include <spdlog/spdlog.h>

#include "content/settings/DesktopSettings.hpp"
#include "content/ui/UiScale.hpp"
#include "core/Info.hpp"
#include "core/SceneReset.hpp"
#include "engine/app/App.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Reachability.hpp"
#include "play/stage/Connection.hpp"
#include "play/stage/Plug.hpp"
#include "record/Progress.hpp"

namespace content {

GameServices::GameServices(const eng::AppConfig& config, bool offline)
    : folders_(eng::resolveFolders(config.folderName, config.dataDir.empty()
                                                          ? std::nullopt
                                                          : std::optional(config.dataDir))) {
    const std::string folderError = eng::createPrivateFolder(folders_.data);
    eng::startLog(folderError.empty() ? folders_.data : std::string(), config.logName);
    if (!folderError.empty())
        spdlog::error("data folder {}: {}; nothing will be kept", folders_.data, folderError);

    eng::Settings::declare(table_);
    GameSettings::declare(table_);
    table_.load(settingsPath());
    settings_ = eng::Settings::from(table_);
    gameSettings_ = GameSettings::from(table_);
    setUiScale(parseUiScale(gameSettings_.ui.scale).value_or(UiScale::Normal));

    Info::path = eng::withSlash(folders_.data);
    store_ = folderError.empty()
                 ? eng::KeyValueStore::openInFolder(folders_.data, config.storeApplicationId)
                 : eng::KeyValueStore::openInMemory();
    // Info::path is set first: the record finishes an interrupted slot removal on its skins.
    Progress::UseStore(store_.get());
    storeNotice_ = Progress::StoreNotice();
    if (!storeNotice_.empty()) spdlog::warn("store: {}", storeNotice_);
    // The store opened soundly (or was restored): keep it as the copy to restore next time.
    Progress::BackUp();

    // The stage asks the same question as the video service, so --offline hides the revival
    // offer as well as failing the video.
    const bool forcedOffline = offline || settings_.options.offline;
    Connection::reachable = [forcedOffline] {
        return eng::Reachability(forcedOffline).reachable();
    };
    video_ = std::make_unique<eng::RewardedVideo>([] { return Connection::Available(); });
    Plug::settings = {gameSettings_.ads.applicationId, gameSettings_.ads.rewardedUnitId};
}

GameServices::~GameServices() {
    Connection::reachable = {};
    Progress::UseStore(nullptr);
}

void GameServices::attach(eng::World& world) {
    world.addSystem(std::make_unique<eng::RewardedVideoSystem>(*video_));
    world.addSystem(std::make_unique<SceneReset>());
    world.addSystem(
        std::make_unique<DesktopSettings>(world, table_, settingsPath(), eng::App::current()));
}

}  // namespace content
