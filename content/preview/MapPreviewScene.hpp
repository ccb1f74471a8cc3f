#pragma once
#include <optional>
#include <string>

#include "engine/core/World.hpp"
#include "map/MapText.hpp"

namespace content {

inline constexpr int mapPreviewSceneIndex = 90;

// A scene that builds one map text on one land with the game's world builder, seen from above by
// a free camera (arrows / drag to pan, wheel to zoom). The build's error, if any, is kept in
// *error (the scene then shows an empty world).
void registerMapPreviewScene(eng::World& world, std::string mapText, int land,
                             std::optional<MapTextError>* error);

}  // namespace content
