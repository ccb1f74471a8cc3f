/*
 * Writes a session's input as lines of text, most of them starting with the number of the frame
 * they belong to. open puts down the seed and arguments, each step and frame call adds only what
 * changed or happened, and finish ends the file with the number of frames. A quiet frame writes
 * nothing but still counts, so the closing total is what tells how long the session ran after its
 * last event.
 */
#include "engine/input/InputRecorder.hpp"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace eng {

InputRecorder::~InputRecorder() {
    // The closing line has to be written while the file is open. If finish was already called this
    // does nothing, so the total appears only once.
    finish();
    if (file_) std::fclose(file_);
}

std::unique_ptr<InputRecorder> InputRecorder::open(const std::string& path, uint32_t seed,
                                                   const std::vector<std::string>& args,
                                                   std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    // From here the recorder owns the file and closes it in its destructor.
    std::unique_ptr<InputRecorder> r(new InputRecorder(f));
    std::string header = "# A recorded session: replay it with --replay.\n";
    header += fmt::format("seed {}\n", seed);
    header += "args";
    for (const std::string& a : args)
        header += " " + a;
    header += "\n";
    r->write(header);
    // Gets the header out of the buffer at once, so it is kept even if the program dies before the
    // first event.
    std::fflush(f);
    return r;
}

void InputRecorder::step(float seconds) {
    // Only remembered here; the next frame call writes it, so step must come before the frame it
    // applies to.
    pendingStep_ = seconds;
}

void InputRecorder::frame(glm::ivec2 screen, const std::vector<InputEvent>& events) {
    if (finished_) return;
    std::string text;
    // Floats are written in their shortest form that reads back to the same value.
    if (pendingStep_ != step_) {
        step_ = pendingStep_;
        // Written only on a change: a step that alters at frame 100 gives one line for frame 100
        // and holds until the next step line.
        text += fmt::format("{} step {}\n", frame_, step_);
    }
    if (screen != screen_) {
        screen_ = screen;
        text += fmt::format("{} screen {} {}\n", frame_, screen.x, screen.y);
    }
    for (const InputEvent& e : events) {
        // The screen is written as it is above; a size an event asks for may not have held (a
        // window's own size wins over a script's).
        if (e.type == InputEvent::Type::ScreenSize) continue;
        std::string l = line(frame_, e);
        // An empty result marks an event that has no written form, such as an unknown key.
        if (!l.empty()) text += l + "\n";
    }
    // Counted for quiet frames too, and only after the lines above have used the old number.
    ++frame_;
    if (!text.empty()) {
        write(text);
        // Flushing after each frame that wrote something means a crash loses little of the
        // recording.
        std::fflush(file_);
    }
}

void InputRecorder::finish() {
    if (finished_ || !file_) return;
    // Makes later frame calls return at once, so nothing can follow the total.
    finished_ = true;
    // Frames are numbered from 0, so a session whose last frame was 299 ends with "frames 300".
    write(fmt::format("frames {}\n", frame_));
    std::fflush(file_);
}

void InputRecorder::write(const std::string& text) {
    if (file_) std::fwrite(text.data(), 1, text.size(), file_);
}

// Gives one line without its line break: a press by finger 0 in frame 12 reads "12 touch 0 down
// 640.5 360.25".
std::string InputRecorder::line(uint64_t frame, const InputEvent& e) {
    using T = InputEvent::Type;
    const glm::vec2 p = e.position;
    switch (e.type) {
        case T::TouchDown:
            return fmt::format("{} touch {} down {} {}", frame, e.id, p.x, p.y);
        case T::TouchMove:
            return fmt::format("{} touch {} move {} {}", frame, e.id, p.x, p.y);
        case T::TouchUp:
            return fmt::format("{} touch {} up {} {}", frame, e.id, p.x, p.y);
        case T::TouchCancel:
            return fmt::format("{} touch {} cancel", frame, e.id);
        case T::MouseDown:
            return fmt::format("{} mouse down {} {} {}", frame, e.id, p.x, p.y);
        case T::MouseUp:
            return fmt::format("{} mouse up {} {} {}", frame, e.id, p.x, p.y);
        case T::MouseMove:
            return fmt::format("{} mouse move {} {}", frame, p.x, p.y);
        case T::Wheel:
            return fmt::format("{} wheel {} {}", frame, p.x, p.y);
        case T::KeyDown:
        case T::KeyUp: {
            if (e.key == Key::Unknown) return {};
            const std::string_view name = keyName(e.key);
            return fmt::format("{} key {} {}", frame, name, e.type == T::KeyDown ? "down" : "up");
        }
        case T::Axis:
            return fmt::format("{} axis {} {}", frame, e.name, e.value);
        case T::ButtonDown:
            return fmt::format("{} button {} down", frame, e.name);
        case T::ButtonUp:
            return fmt::format("{} button {} up", frame, e.name);
        case T::ScreenSize:
            return fmt::format("{} screen {} {}", frame, static_cast<int>(p.x),
                               static_cast<int>(p.y));
        case T::ReleaseAll:
            return fmt::format("{} release", frame);
        case T::FileDrop:
            // A script line ends at a line break and its comment starts at '#': such a path
            // could not be played back, so it is left out of the recording.
            if (e.name.empty() || e.name.find_first_of("\r\n#") != std::string::npos) return {};
            return fmt::format("{} drop {}", frame, e.name);
    }
    // Reached only by a value outside the enum, as each listed type returns above.
    return {};
}

}  // namespace eng
