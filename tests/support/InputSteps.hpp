#pragma once

// Input as a test hands it to a world: single events to queue, and the usual gestures, each of
// their events seen in a frame of its own, as a person's would be.

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/Input.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/Key.hpp"

namespace hatchling::test {

eng::InputEvent keyEvent(eng::Key key, bool down);
// A mouse or touch event at a screen point (pixels, origin bottom-left).
eng::InputEvent pointerEvent(eng::InputEvent::Type type, glm::vec2 at, int id = 0);
// A pad button ("A", "B", "X", "Y", "Back").
eng::InputEvent padEvent(const std::string& button, bool down);
// A pad stick ("Horizontal" or "Vertical") at value.
eng::InputEvent axisEvent(const std::string& axis, float value);
// The window took a new size, in pixels.
eng::InputEvent screenSizeEvent(int width, int height);

// Queues into one world's input and runs its frames.
class InputSteps {
public:
    InputSteps(eng::Input& input, std::function<void(int)> frames)
        : input_(input), frames_(std::move(frames)) {}

    // Queued only: the next frame sees them.
    void key(eng::Key key, bool down) { input_.queue(keyEvent(key, down)); }
    void pointer(eng::InputEvent::Type type, glm::vec2 at, int id = 0) {
        input_.queue(pointerEvent(type, at, id));
    }
    void pad(const std::string& button, bool down) { input_.queue(padEvent(button, down)); }
    void axis(const std::string& name, float value) { input_.queue(axisEvent(name, value)); }

    // A press and its release, a frame after each.
    void press(eng::Key key);
    void pressPad(const std::string& button);
    // The pointer moves to a point, presses and lets go there, a frame after the move and the
    // press and framesAfter after the release.
    void click(glm::vec2 at, int framesAfter = 2);

private:
    eng::Input& input_;
    std::function<void(int)> frames_;
};

}  // namespace hatchling::test
