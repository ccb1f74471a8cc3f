#pragma once
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Core.hpp"

namespace content {

// The player's interface size, from settings.toml's [ui] scale. Every canvas honours it through
// applyUiScale, called once on the canvas's root object after the canvas is built.
enum class UiScale { Small, Normal, Large };

// "small", "normal" or "large"; anything else is none.
std::optional<UiScale> parseUiScale(std::string_view text);
// The size of interface elements against the normal scale.
float uiScaleFactor(UiScale scale);
// The scale of this process: start-up sets it from the settings, tests may too.
void setUiScale(UiScale scale);
UiScale uiScale();

// Fits the canvas's windows to the current scale. Each direct child of the root grows or
// shrinks by the factor; one that lies wholly on one side of the screen's centre keeps its
// outer edge where it was (a corner's panel stays in its corner), others keep their centre.
// A child is then moved, and if need be grown less, so it stays inside what the screen shows
// of the canvas. A child is measured by its own rectangle, or, when that is empty
// or covers the whole reference (a group, a full-screen window), by the rectangles of its own
// children that are smaller than the reference (a dim behind a window does not count). Two
// shown children that were clear of each other stay clear (two that overlapped overlap no
// deeper): both then grow less, down to their normal size at most; one that touches pass
// through (its canvas group blocks no raycasts: a banner, a message line) is nobody's
// neighbour. A picture that takes no touch and holds nothing, just before a sibling of its
// size, is that sibling's shadow and moves and grows with it. A child
// placed wholly outside the reference is parked there on purpose and left alone, and so is an
// empty full-screen layer (its marks are placed in the canvas's units as they come). Children
// added later are fitted when they first appear. Calling it again on the same root changes
// nothing; at the normal scale nothing changes at all.
void applyUiScale(eng::SceneObject& canvasRoot);
// After setUiScale during a scene: every canvas applyUiScale was called on goes back to its
// normal layout and is fitted again at the new scale, at once.
void refitUiScale(eng::World& world);

// Marks a group whose children are placed at run time in the canvas's units (a floating pad):
// applyUiScale sizes each of them, not the group, and moves none.
class UiScaleParts : public eng::ComponentOf<UiScaleParts> {};

// The half extent, in canvas units, of what the root's canvas shows on a screen of the given
// pixels (the 1920×1080 reference's half without a canvas).
glm::vec2 shownHalfOfCanvas(const eng::SceneObject& canvasRoot, glm::vec2 screen);

}  // namespace content
