#pragma once
#include <optional>
#include <string>

#include "core/Scene.hpp"

namespace eng {
class RewardedVideo;
class World;
}  // namespace eng

namespace content {

inline constexpr int gameSceneIndex = static_cast<int>(SceneName::Game);

struct GameSceneOptions {
    // Played instead of the stage's own map text (--map); the name is shown with its errors.
    std::optional<std::string> mapText;
    std::string mapName;
    // The rewarded-video stand-in whose break the scene draws; none in most tests.
    eng::RewardedVideo* video = nullptr;
};

// The Game scene: one stage of the record's creature (Progress::get().mission in the current slot).
// The camera looks down at the player from behind, tilted toward the north; the HUD, the pause
// menu and the end-of-stage window are on one canvas, the control schemes' pad and ability
// buttons over it; the world comes from the stage's map text through the world builder. A map
// text that does not build leaves an empty world with its error on screen and a way back.
void registerGameScene(eng::World& world, GameSceneOptions options);

}  // namespace content
