#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.hpp"

namespace eng {

// Writes what a person did, frame by frame, as an input script that ScriptedInput reads back
// (the format is documented there): a header with the seed and the start arguments, then each
// frame's time step where it changes, the screen size where it changes, and every input event.
// Each frame is flushed, so a run that crashes still leaves its recording up to that frame.
class InputRecorder {
public:
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The recorder writing to path, or nullptr with the reason in error.
    static std::unique_ptr<InputRecorder> open(const std::string& path, uint32_t seed,
                                               const std::vector<std::string>& args,
                                               std::string& error);

    // The time step of the frame about to run.
    void step(float seconds);
    // The events of the frame that is beginning, with the screen size it runs at; one frame.
    void frame(glm::ivec2 screen, const std::vector<InputEvent>& events);
    // Writes the frame count; nothing is written after it.
    void finish();

    uint64_t frames() const { return frame_; }
    // One event as a script line of the given frame, without the line's end.
    static std::string line(uint64_t frame, const InputEvent& event);

private:
    explicit InputRecorder(std::FILE* file) : file_(file) {}
    void write(const std::string& text);

    std::FILE* file_ = nullptr;
    uint64_t frame_ = 0;
    float step_ = 1.0f / 30.0f;  // what a script without step lines runs with
    float pendingStep_ = 1.0f / 30.0f;
    glm::ivec2 screen_{0};
    bool finished_ = false;
};

}  // namespace eng
