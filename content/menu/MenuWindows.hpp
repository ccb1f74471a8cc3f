#pragma once
#include "engine/core/Core.hpp"

class MainMenu;

namespace content {

// The menu's canvas, wired to the menu: the main window's round buttons along the bottom, and
// the windows "Options", "Control" (the first run's choice of steering), "Communique",
// "Thanks", "Credits", "Delete" and "Loading", all hidden but the main one. Every window has a
// button out as well as Escape. Fills the menu's window, image, scroll bar and text references.
// Returns the canvas root.
eng::SceneObject& buildMenuWindows(eng::World& world, MainMenu& menu);

// The credits, one line per name, scrolled by the credits window.
const char* menuCredits();

}  // namespace content
