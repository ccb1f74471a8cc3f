#pragma once
#include "engine/core/Core.hpp"

class AbilityButtons;
class Keyboard;
class TouchPoint;
class TouchScreen;

namespace content {

// What the Game scene needs of the HUD's controls.
struct ControlsHud {
    eng::Ref<eng::SceneObject> padGroup;  // hidden until a finger opens the pad
    eng::Ref<eng::Node> pad;              // the knob
    eng::Ref<eng::Node> buttonsParent;    // the four ability buttons, children 0 to 3
    eng::Ref<eng::SceneObject> schemes;   // the object holding the control components
    eng::Ref<TouchScreen> touchScreen;
    eng::Ref<TouchPoint> touchPoint;
    eng::Ref<Keyboard> keyboard;
    eng::Ref<AbilityButtons> abilityButtons;
};

// Builds the controls under the HUD canvas's root: the floating pad (left of the screen, shown
// while a finger is on it), four round ability buttons at the bottom right laid out as a
// controller's buttons (1/A bottom, 2/X left, 3/Y top, 4/B right), and the object with the
// control components, which choose the scheme from Info::get().controlType before the first frame.
// Library::get().player must be set by then.
ControlsHud buildControls(eng::World& world, eng::SceneObject& canvasRoot);

}  // namespace content
