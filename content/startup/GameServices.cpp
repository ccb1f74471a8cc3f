#include "content/startup/GameServices.hpp"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>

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

namespace {

std::string makeScratchFolder() {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "hatchling-unsaved-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        spdlog::error("store: no scratch folder for this run's skins; they are not kept");
        return "/nonexistent/hatchling-unsaved";
    }
    return pattern;
}

}  // namespace

std::string readOnlyNotice(const std::string& reason) {
    std::string why = reason;
    if (why.compare(0, 7, "store: ") == 0) why.erase(0, 7);
    return "Your progress will not be kept in this run: the saved game cannot be used (" + why +
           "). Your saved creatures are left as they are.";
}

GameServices::GameServices(const eng::AppConfig& config, bool offline)
    : folders_(eng::resolveFolders(config.folderName, config.dataDir.empty()
                                                          ? std::nullopt
                                                          : std::optional(config.dataDir))) {
    const std::string folderError = eng::createPrivateFolder(folders_.data);
    // Whether the log may have a file in the data folder is known once the store is open: a run
    // that cannot keep the record writes nothing there. Until then the log's lines are held.
    eng::startLog(config.logName);
    if (!folderError.empty())
        spdlog::error("data folder {}: {}; nothing will be kept", folders_.data, folderError);

    eng::Settings::declare(table_);
    GameSettings::declare(table_);
    table_.load(settingsPath());
    settings_ = eng::Settings::from(table_);
    gameSettings_ = GameSettings::from(table_);
    setUiScale(parseUiScale(gameSettings_.ui.scale).value_or(UiScale::Normal));

    // The record opens before any world exists: in the session every world of this run shares.
    eng::StateStore::Scope session(session_);
    Info::get().path = eng::withSlash(folders_.data);
    store_ = folderError.empty()
                 ? eng::KeyValueStore::openInFolder(folders_.data, config.storeApplicationId)
                 : eng::KeyValueStore::openInMemory("the data folder " + folders_.data +
                                                    " cannot be used: " + folderError);
    if (store_->inMemory()) {
        // A read-only run: the record lives in memory and its skins in a scratch folder of
        // this run, so nothing in the data folder changes and the saved creatures stay as
        // they are for a run that can use them.
        scratch_ = makeScratchFolder();
        Info::get().path = eng::withSlash(scratch_);
        storeNotice_ = readOnlyNotice(store_->unusableReason());
        spdlog::warn("store: {}", storeNotice_);
        eng::logToFolder("");
        spdlog::info("log: on stderr only in this run, which leaves the data folder as it is");
    } else {
        eng::logToFolder(folders_.data);
    }
    // Info::get().path is set first: the record finishes an interrupted slot removal on its skins.
    Progress::get().UseStore(store_.get());
    if (!store_->inMemory()) {
        storeNotice_ = Progress::get().StoreNotice();
        if (!storeNotice_.empty()) spdlog::warn("store: {}", storeNotice_);
        // The store opened soundly (or was restored): keep it as the copy to restore next time,
        // unless it has lost creatures that the copy still has.
        if (!Progress::get().BackUp() && !Progress::get().backupRefusal.empty())
            storeNotice_ += (storeNotice_.empty() ? "" : "\n\n") + Progress::get().backupRefusal;
    }

    // The stage asks the same question as the video service, so --offline hides the revival
    // offer as well as failing the video.
    const bool forcedOffline = offline || settings_.options.offline;
    Connection::get().reachable = [forcedOffline] {
        return eng::Reachability(forcedOffline).reachable();
    };
    video_ = std::make_unique<eng::RewardedVideo>([] { return Connection::Available(); });
    Plug::Shared::get().settings = {gameSettings_.ads.applicationId,
                                    gameSettings_.ads.rewardedUnitId};
}

GameServices::~GameServices() {
    eng::StateStore::Scope session(session_);
    Connection::get().reachable = {};
    Progress::get().UseStore(nullptr);
    if (!scratch_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }
}

void GameServices::attach(eng::World& world) {
    world.useState(session_);
    world.addSystem(std::make_unique<eng::RewardedVideoSystem>(*video_));
    world.addSystem(std::make_unique<SceneReset>());
    world.addSystem(
        std::make_unique<DesktopSettings>(world, table_, settingsPath(), eng::App::current()));
}

}  // namespace content
