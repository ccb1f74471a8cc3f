#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/InputEvent.hpp"

namespace eng {

// A source of input that the Input system asks once per frame (scripted replay, a recorder...).
// Live SDL events do not come through here: the App hands them to Input::handleSdlEvent.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Appends the events of the frame that is beginning. frame counts the Input's frames from 0,
    // starting when the backend was attached.
    virtual void poll(uint64_t frame, std::vector<InputEvent>& out) = 0;
    // The time step the frame must run with, where the backend holds one (a recorded session).
    virtual std::optional<float> timeStep(uint64_t) const { return std::nullopt; }
    // True once the backend has nothing more to hand out.
    virtual bool finished() const { return false; }
};

}  // namespace eng
