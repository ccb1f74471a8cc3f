#pragma once

namespace eng {
class World;
}

namespace content {

struct GameHud;

// Keys and a pad work the pause menu and the settings window inside it: the arrows (or the
// stick) move a focus ring over their buttons and Enter, Space or A presses the focused one.
// While no window is open the arrows steer the creature as ever. Escape stays the stage's own
// (it resumes the game, the settings window closing with the pause menu).
void addPauseFocus(eng::World& world, const GameHud& hud);

}  // namespace content
