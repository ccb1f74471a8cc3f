#pragma once
#include <optional>
#include <string_view>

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

// Fits the canvas's windows to the current scale: each direct child of the root grows or
// shrinks by the factor about its own place, and one that would then cross the 1920×1080
// reference's edge is moved back inside (a child larger than the screen, such as a dim, stays
// centred). Children added later are fitted when they first appear. Calling it again on the
// same root changes nothing.
void applyUiScale(eng::SceneObject& canvasRoot);

}  // namespace content
