#pragma once
#include <optional>

#include "engine/core/World.hpp"

namespace content {

inline constexpr int creaturePreviewSceneIndex = 91;

// A scene that shows one creature as the Game scene does, from above: the record's creature of
// a slot, or the built-in sample (no slot, or a slot with no saved creature). It is dressed
// through the player's own Begin (CreatureLoader::Fill from the record), wears its skin, and
// walks a circle so its looks and leg cycle can be judged; the camera follows it.
struct CreaturePreviewOptions {
    std::optional<int> slot;
    float turnRate = 1.6f;  // radians per second the walking direction turns
};
void registerCreaturePreviewScene(eng::World& world, CreaturePreviewOptions options);

}  // namespace content
