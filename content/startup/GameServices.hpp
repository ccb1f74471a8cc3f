#pragma once
#include <memory>
#include <optional>
#include <string>

#include "content/startup/GameSettings.hpp"
#include "engine/app/AppConfig.hpp"
#include "engine/core/StateStore.hpp"
#include "engine/platform/Folders.hpp"
#include "engine/platform/RewardedVideo.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace eng {
class World;
}

namespace content {

// What the game keeps between runs, opened once at start-up before any scene: the data folder
// (owner-only), the development log, settings.toml (the engine's keys and the game's), the
// key-value store with the creature record on it (an interrupted slot removal or save is
// finished here, a damaged or missing store restored from its backup, and a new backup taken),
// Info::get().path and the rewarded-video service. Nothing here stops the game: a folder or store
// that cannot be used falls back (stderr log, in-memory store) with a log line: a read-only run, in
// which nothing in the data folder is written (skins go to a scratch folder of the run).
// What the player is told when the store cannot be used and the run keeps nothing.
std::string readOnlyNotice(const std::string& reason);

class GameServices {
public:
    // The folder, log and store names come from config (see gameConfig()); config.dataDir,
    // when set, replaces the data folder.
    explicit GameServices(const eng::AppConfig& config, bool offline = false);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    const eng::Folders& folders() const { return folders_; }
    const eng::Settings& settings() const { return settings_; }
    const GameSettings& gameSettings() const { return gameSettings_; }
    // settings.toml as read, which the desktop settings change and write back.
    eng::SettingsTable& settingsTable() { return table_; }
    std::string settingsPath() const { return folders_.config + "/settings.toml"; }
    eng::KeyValueStore& store() { return *store_; }
    eng::RewardedVideo& rewardedVideo() { return *video_; }
    // For the player when the store was found damaged at start-up (what was restored, where the
    // damaged files were set aside), when a backup was refused because the store lost creatures,
    // or when the store cannot be used at all and the run keeps nothing; empty otherwise. Also
    // in the log.
    const std::string& storeNotice() const { return storeNotice_; }

    // The session the record was opened in; attach() hands it to the world. Code that runs
    // before there is a world (the card commands) makes it current with a StateStore::Scope.
    const std::shared_ptr<eng::StateStore>& session() const { return session_; }

    // Hands the world the session and adds the game's systems, after the engine's: the video's
    // event delivery, the per-scene reset of the scene's state (SceneReset) and the desktop
    // settings (on the running App).
    void attach(eng::World& world);

private:
    eng::Folders folders_;
    eng::SettingsTable table_;
    eng::Settings settings_;
    GameSettings gameSettings_;
    std::unique_ptr<eng::KeyValueStore> store_;
    std::string storeNotice_;
    std::string scratch_;  // the skins of a read-only run
    std::unique_ptr<eng::RewardedVideo> video_;
    // The session current where the services are made (a test's), else a new one.
    std::shared_ptr<eng::StateStore> session_ =
        eng::StateStore::scoped() ? eng::StateStore::scoped() : std::make_shared<eng::StateStore>();
};

}  // namespace content
