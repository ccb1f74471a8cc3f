#pragma once
#include <vector>

#include "engine/render/Texture.hpp"

namespace content {

// The skin patterns a creature can wear, each 512 × 512. Only the red channel counts: 255 takes
// colour 0, 0 takes colour 1. The body's UVs run u around the body (0 the back, 0.5 the belly)
// and v from the tail (0) to the snout (1).
//   0 plain: colour 0 all over
//   1 stripes: bands of colour 1 across the back
//   2 spots: round patches of colour 1
//   3 belly: colour 0 on the back fading to colour 1 underneath
//   4 back stripe: a line of colour 1 down the spine, with a spotted fringe
inline constexpr int skinPatternCount = 5;
inline constexpr int skinSide = 512;

// One pattern, painted on first use and shared (read-only); an index out of range reads as plain.
const eng::Texture& skinPattern(int index);
// Every pattern (all painted), for the editor's choice of them.
const std::vector<eng::TexturePtr>& skinPatterns();

}  // namespace content
