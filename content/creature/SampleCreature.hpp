#pragma once
#include "editor/SkinPaint.hpp"
#include "play/creature/CreatureLoader.hpp"

namespace content {

// A built-in creature with many parts, for looking at the content without a saved one: three
// kinds of legs, hands holding claws, a tail holding spikes, eyes, wings and feelers, on an
// orange striped meat eater.
CreatureLoader::Record sampleCreatureRecord();
SkinPaint::Colors sampleCreatureColors();
inline constexpr int sampleCreaturePattern = 1;

}  // namespace content
