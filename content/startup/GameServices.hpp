#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Folders.hpp"
#include "engine/platform/RewardedVideo.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace eng {
class World;
}

namespace content {

// What the game keeps between runs, opened once at start-up before any scene: the data folder
// (owner-only), the development log, settings.toml, the key-value store with the creature
// record on it (an interrupted slot removal or save is finished here, a damaged store restored
// from its backup, and a new backup taken), Info::path and the
// rewarded-video service. Nothing here stops the game: a folder or store that cannot be used
// falls back (stderr log, in-memory store) with a log line.
class GameServices {
public:
    explicit GameServices(const std::optional<std::string>& dataDir, bool offline = false);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    const eng::Folders& folders() const { return folders_; }
    const eng::Settings& settings() const { return settings_; }
    eng::KeyValueStore& store() { return *store_; }
    eng::RewardedVideo& rewardedVideo() { return *video_; }
    // For the player when the store was found damaged at start-up (what was restored, where the
    // damaged files were set aside); empty otherwise. Also in the log.
    const std::string& storeNotice() const { return storeNotice_; }

    // Adds the services that run with the frame (the video's event delivery) to a world.
    void attach(eng::World& world);

private:
    eng::Folders folders_;
    eng::Settings settings_;
    std::unique_ptr<eng::KeyValueStore> store_;
    std::string storeNotice_;
    std::unique_ptr<eng::RewardedVideo> video_;
};

}  // namespace content
