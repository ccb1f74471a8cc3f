#pragma once

namespace eng {

class World;

// A small canvas in the top-left corner showing the App's frames per second; it survives
// scene loads.
void addFpsOverlay(World& world);
// Shows the overlay (adding it the first time) or hides it.
void showFpsOverlay(World& world, bool shown);

}  // namespace eng
