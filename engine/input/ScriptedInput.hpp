#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBackend.hpp"

namespace eng {

// Replays a timed list of input events, for tests, demos and recorded sessions. The script is a
// small text, one event per line; '#' starts a comment, blank lines are skipped. Frames count
// from 0, the first frame after the script is attached; lines may come in any order, lines of the
// same frame keep theirs. Positions are screen pixels, origin bottom-left, y up.
//
//   <frame> touch <id> down|move|up <x> <y>
//   <frame> touch <id> cancel
//   <frame> mouse down|up <button> <x> <y>       button 0 primary, 1 secondary, 2 middle
//   <frame> mouse move <x> <y>
//   <frame> wheel <dx> <dy>
//   <frame> key <name> down|up                   names as in Key.hpp, e.g. "left", "q", "2"
//   <frame> axis Horizontal|Vertical <value>     the stick as is (no dead zone), held
//   <frame> button A|X|Y|B|Back down|up
//   <frame> screen <width> <height>
//   <frame> drop <path>                          a file dropped on the window: the rest of the
//                                                line, spaces kept (a '#' still starts a comment)
//   <frame> release                              focus lost: everything held lets go
//   <frame> step <seconds>                       this frame's time step, held until the next
//                                                step line (a run without one steps 1/30 s)
//
// A recording (--record) is a script with a header of lines without a frame number, which a
// plain script may leave out:
//
//   seed <n>                                     the world's random seed of the run
//   frames <n>                                   how many frames the run lasted
//   args <word> ...                              the start arguments (words without spaces)
class ScriptedInput : public InputBackend {
public:
    struct Timed {
        uint64_t frame;
        InputEvent event;
    };

    // The error names the line and what is wrong with it; script is empty then.
    struct ParseResult {
        std::unique_ptr<ScriptedInput> script;
        std::string error;
    };
    static ParseResult parse(std::string_view text);
    // Only a regular file of at most maxFileBytes is read: a directory, a FIFO or a device is
    // refused without waiting on it.
    static constexpr size_t maxFileBytes = 16u << 20;
    static ParseResult load(const std::string& path);

    explicit ScriptedInput(std::vector<Timed> events);

    // The header of a recording; empty where the script has none.
    struct Header {
        std::optional<uint32_t> seed;
        std::optional<uint64_t> frames;
        std::vector<std::string> args;
    };
    struct Step {
        uint64_t frame;
        float seconds;
    };

    explicit ScriptedInput(std::vector<Timed> events, std::vector<Step> steps = {},
                           Header header = {});

    void poll(uint64_t frame, std::vector<InputEvent>& out) override;
    std::optional<float> timeStep(uint64_t frame) const override;
    bool finished() const override { return next_ >= events_.size(); }
    // The frame of the last event or step, or 0 for an empty script.
    uint64_t lastFrame() const;
    const Header& header() const { return header_; }

private:
    std::vector<Timed> events_;  // sorted by frame, stable
    std::vector<Step> steps_;    // sorted by frame, stable
    Header header_;
    size_t next_ = 0;
};

}  // namespace eng
