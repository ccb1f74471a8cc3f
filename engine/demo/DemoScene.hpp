#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Color.hpp"

namespace eng {
class World;
}

namespace eng::demo {

// The scene hatchling opens until the game's own scenes exist: every piece of the engine in
// one picture. A lit, textured cube; 128 × 128 ground quads (static, one material) under a
// tilted camera; a skinned tube bending to and fro; sprites; a HUD with a filling bar, a text,
// a button that reacts to the mouse and beeps when clicked, and a scroll bar.
constexpr int demoSceneIndex = 100;
constexpr int demoGroundSide = 128;

// The HUD bar on the 1920×1080 canvas: (left, bottom, width, height), and its fill colour. The
// bar is always at least a quarter full.
constexpr glm::vec4 demoBarRect{-900, 440, 600, 40};
constexpr eng::Color32 demoBarColor{255, 140, 0, 255};
constexpr float demoBarMinimumFill = 0.25f;

void buildDemoScene(eng::World& world);
void registerDemoScene(eng::World& world);

}  // namespace eng::demo
