#pragma once
#include "engine/render/Sprite.hpp"

namespace content {

// The menu's signs, drawn in code in white on a clear ground, to sit on round buttons.
struct MenuIcons {
    eng::SpritePtr options;     // a gear
    eng::SpritePtr remove;      // a bin
    eng::SpritePtr credits;     // a star
    eng::SpritePtr help;        // a question mark
    eng::SpritePtr quit;        // a power sign
    eng::SpritePtr musicOn;     // a note with sound waves
    eng::SpritePtr musicOff;    // a note struck through
    eng::SpritePtr touchPad;    // a pad with its knob
    eng::SpritePtr touchPoint;  // a finger's spot with the way toward it
    eng::SpritePtr egg;         // a speckled egg
    eng::SpritePtr close;       // a cross
    eng::SpritePtr heart;
};
// Made once for the process.
const MenuIcons& menuIcons();

}  // namespace content
