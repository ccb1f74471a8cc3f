/*
 * Turns the text of an input script into lists of timed events and time steps, then hands them out
 * frame by frame. Text from load or a direct call goes through parse, which cuts it into lines and
 * words, tries each line as a header first, and otherwise reads a frame number followed by a step,
 * a drop or another event. The first bad line ends the parse with an error and no script. The
 * constructor sorts both lists by frame, which poll, timeStep and lastFrame rely on. Polling moves
 * a cursor forward and cannot be rewound, while looking up a time step changes nothing.
 */
#include "engine/input/ScriptedInput.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/storage/Files.hpp"

namespace eng {
namespace {

using T = InputEvent::Type;

// Frames far beyond any run are a typo; refusing them keeps a script from never finishing.
constexpr uint64_t maxFrame = 100'000'000;
// The default bound of number() in both directions, so it holds positions, wheel amounts and
// screen sizes; step and axis lines pass tighter bounds.
constexpr float maxCoordinate = 1e6f;

// Splits on spaces, tabs and carriage returns, so a script with Windows line ends reads the same:
// "3 key q down\r" gives four words. The words are views into the line and hold only as long as
// its text does.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
            ++j;
        // Trailing blanks leave i at the end with nothing after it, and this test keeps an empty
        // word from being added.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// True only when the whole word is a finite number within the limit. out may already be
// overwritten when this returns false, so callers give up on the line then.
bool number(std::string_view w, float& out, float limit = maxCoordinate) {
    // from_chars for float is in libstdc++ 11+; strtof would read past the word.
    const auto r = std::from_chars(w.data(), w.data() + w.size(), out);
    // The end pointer check refuses "12px", where from_chars stops at the p and still reports
    // success. from_chars also accepts "inf" and "nan", hence the isfinite test.
    return r.ec == std::errc() && r.ptr == w.data() + w.size() && std::isfinite(out) &&
           std::fabs(out) <= limit;
}

// As with number(), the whole word must be used up, so "1.5" fails at the dot. Range is left to
// the caller, since negative values pass here.
bool integer(std::string_view w, int& out) {
    const auto r = std::from_chars(w.data(), w.data() + w.size(), out);
    return r.ec == std::errc() && r.ptr == w.data() + w.size();
}

// Maps the action word to whichever pair of types the caller names, which lets mouse, key and
// button lines share it. out keeps its value when the word is neither.
bool downUp(std::string_view w, T down, T up, T& out) {
    if (w == "down") return out = down, true;
    if (w == "up") return out = up, true;
    return false;
}

// One line's event, or an error text.
std::string parseEvent(const std::vector<std::string_view>& w, InputEvent& e) {
    // The caller has made sure there are at least two words. n counts the frame number and the
    // kind too, so "5 touch 0 down 10 20" has n = 6. In each branch the count is tested before
    // later words are read, and the short circuit of || keeps those reads in bounds.
    const std::string_view kind = w[1];
    const size_t n = w.size();
    if (kind == "touch") {
        if (n < 4 || !integer(w[2], e.id) || e.id < 0) return "touch needs an id of 0 or more";
        const std::string_view what = w[3];
        if (what == "cancel") {
            if (n != 4) return "touch cancel takes no position";
            e.type = T::TouchCancel;
            return {};
        }
        if (what == "down")
            e.type = T::TouchDown;
        else if (what == "move")
            e.type = T::TouchMove;
        else if (what == "up")
            e.type = T::TouchUp;
        else
            return "touch action must be down, move, up or cancel";
        if (n != 6 || !number(w[4], e.position.x) || !number(w[5], e.position.y))
            return "touch needs a position <x> <y>";
        return {};
    }
    if (kind == "mouse") {
        // Tested ahead of the button form because a move carries no button and is one word
        // shorter.
        if (n >= 3 && w[2] == "move") {
            if (n != 5 || !number(w[3], e.position.x) || !number(w[4], e.position.y))
                return "mouse move needs <x> <y>";
            e.type = T::MouseMove;
            return {};
        }
        if (n != 6 || !downUp(w[2], T::MouseDown, T::MouseUp, e.type) || !integer(w[3], e.id) ||
            e.id < 0 || e.id > 2 || !number(w[4], e.position.x) || !number(w[5], e.position.y))
            return "mouse needs down|up <button 0-2> <x> <y> or move <x> <y>";
        return {};
    }
    if (kind == "wheel") {
        if (n != 4 || !number(w[2], e.position.x) || !number(w[3], e.position.y))
            return "wheel needs <dx> <dy>";
        e.type = T::Wheel;
        return {};
    }
    if (kind == "key") {
        if (n != 4) return "key needs <name> down|up";
        // The lookup ignores case, unlike the kinds, actions and axis or button names here, which
        // must match exactly.
        const auto key = keyFromName(w[2]);
        if (!key) return "unknown key \"" + std::string(w[2]) + "\"";
        e.key = *key;
        if (!downUp(w[3], T::KeyDown, T::KeyUp, e.type)) return "key action must be down or up";
        return {};
    }
    if (kind == "axis") {
        if (n != 4 || (w[2] != "Horizontal" && w[2] != "Vertical"))
            return "axis needs Horizontal|Vertical <value>";
        // The limit of 1 makes number() refuse anything outside [-1, 1], so 1.01 is an error and
        // is not clamped.
        if (!number(w[3], e.value, 1.0f)) return "axis value must lie in [-1, 1]";
        e.type = T::Axis;
        e.name = std::string(w[2]);
        return {};
    }
    if (kind == "button") {
        if (n != 4 || (w[2] != "A" && w[2] != "X" && w[2] != "Y" && w[2] != "B" && w[2] != "Back"))
            return "button needs A|X|Y|B|Back down|up";
        if (!downUp(w[3], T::ButtonDown, T::ButtonUp, e.type))
            return "button action must be down or up";
        e.name = std::string(w[2]);
        return {};
    }
    if (kind == "release") {
        if (n != 2) return "release takes nothing more";
        e.type = T::ReleaseAll;
        return {};
    }
    if (kind == "screen") {
        // Sizes are read as floats because they travel in position; the floor comparison then
        // refuses fractions such as 800.5.
        if (n != 4 || !number(w[2], e.position.x) || !number(w[3], e.position.y) ||
            e.position.x < 1 || e.position.y < 1 || e.position.x != std::floor(e.position.x) ||
            e.position.y != std::floor(e.position.y))
            return "screen needs a whole <width> <height> of at least 1";
        e.type = T::ScreenSize;
        return {};
    }
    return "unknown event \"" + std::string(kind) + "\"";
}

// A header line of a recording: seed, frames or args. False when the line is not one.
bool parseHeader(const std::vector<std::string_view>& w, ScriptedInput::Header& header,
                 std::string& error) {
    const std::string_view kind = w[0];
    // The words are copied into strings, so the header outlives the script text. A second args
    // line replaces the first.
    if (kind == "args") {
        header.args.assign(w.begin() + 1, w.end());
        return true;
    }
    // False sends the caller on to read the line as a frame line. A header line with a bad value
    // still returns true, with the reason in error, so the caller must look at error as well.
    if (kind != "seed" && kind != "frames") return false;
    uint64_t value = 0;
    bool whole = false;
    if (w.size() == 2) {
        const auto r = std::from_chars(w[1].data(), w[1].data() + w[1].size(), value);
        whole = r.ec == std::errc() && r.ptr == w[1].data() + w[1].size();
    }
    if (kind == "seed") {
        // The value is read as 64 bits so that 4294967296 is caught here and not cut down to 0 by
        // the cast.
        if (!whole || value > UINT32_MAX)
            error = "seed needs a whole number below 2^32";
        else
            header.seed = static_cast<uint32_t>(value);
    } else {
        if (!whole || value > maxFrame)
            error = "frames needs a whole number up to 100000000";
        else
            header.frames = value;
    }
    return true;
}

}  // namespace

ScriptedInput::ParseResult ScriptedInput::parse(std::string_view text) {
    std::vector<Timed> events;
    std::vector<Step> steps;
    Header header;
    size_t lineNumber = 0;
    while (!text.empty()) {
        // Blank and comment lines are counted too, so the number in an error matches what an
        // editor shows.
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline: find then gives npos, substr above takes all that is
        // left, and the emptied text ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (const size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const auto w = words(line);
        if (w.empty()) continue;
        const auto fail = [&](const std::string& why) {
            return ParseResult{nullptr, "line " + std::to_string(lineNumber) + ": " + why};
        };
        std::string headerError;
        if (parseHeader(w, header, headerError)) {
            if (!headerError.empty()) return fail(headerError);
            continue;
        }
        uint64_t frame = 0;
        // from_chars takes no minus sign for an unsigned type, so "-1" is refused along with words
        // that are not numbers.
        const auto r = std::from_chars(w[0].data(), w[0].data() + w[0].size(), frame);
        if (r.ec != std::errc() || r.ptr != w[0].data() + w[0].size() || frame > maxFrame)
            return fail("a line starts with its frame number (0 to 100000000)");
        if (w.size() < 2) return fail("an event follows the frame number");
        // Steps go into a list of their own, since they are looked up by frame and never delivered
        // as events.
        if (w[1] == "step") {
            float seconds = 0;
            if (w.size() != 3 || !number(w[2], seconds, 10.0f) || !(seconds >= 0))
                return fail("step needs <seconds> from 0 to 10");
            steps.push_back(Step{frame, seconds});
            continue;
        }
        InputEvent e;
        if (w[1] == "drop") {
            // The path is everything after the word, so names with spaces come through.
            const size_t at = static_cast<size_t>(w[1].data() - line.data()) + w[1].size();
            // w[1] is a view into line, so the pointer difference is its offset. In "7 drop my
            // file.png" that is 2, plus 4 for the word, and the path starts from " my file.png"
            // before trimming.
            std::string_view path = line.substr(at);
            while (!path.empty() && (path.front() == ' ' || path.front() == '\t'))
                path.remove_prefix(1);
            while (!path.empty() &&
                   (path.back() == ' ' || path.back() == '\t' || path.back() == '\r'))
                path.remove_suffix(1);
            if (path.empty()) return fail("drop needs the path of a file");
            e.type = T::FileDrop;
            e.name = std::string(path);
            events.push_back(Timed{frame, std::move(e)});
            continue;
        }
        if (std::string error = parseEvent(w, e); !error.empty()) return fail(error);
        events.push_back(Timed{frame, std::move(e)});
    }
    return ParseResult{
        std::make_unique<ScriptedInput>(std::move(events), std::move(steps), std::move(header)),
        {}};
}

ScriptedInput::ParseResult ScriptedInput::load(const std::string& path) {
    // The bytes stay alive in this function while parse looks at them through a view.
    auto bytes = files::readWhole(path, maxFileBytes);
    if (!bytes) return ParseResult{nullptr, bytes.message()};
    const auto& b = bytes.value();
    ParseResult r = parse(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    if (!r.script) r.error = path + ": " + r.error;
    return r;
}

ScriptedInput::ScriptedInput(std::vector<Timed> events, std::vector<Step> steps, Header header)
    : events_(std::move(events)), steps_(std::move(steps)), header_(std::move(header)) {
    // Stable sorting matters for events of one frame: a down written before its up must still come
    // first.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Timed& a, const Timed& b) { return a.frame < b.frame; });
    std::stable_sort(steps_.begin(), steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
}

std::optional<float> ScriptedInput::timeStep(uint64_t frame) const {
    // The last step line at or before the frame holds; of several on one frame, the last.
    const auto after = std::upper_bound(steps_.begin(), steps_.end(), frame,
                                        [](uint64_t f, const Step& s) { return f < s.frame; });
    // No step line applies yet, and the caller learns that from the empty result. With steps at
    // frames 0 and 10, frame 9 finds the one at 10 as the first later step and goes back to the
    // one at 0.
    if (after == steps_.begin()) return std::nullopt;
    return std::prev(after)->seconds;
}

void ScriptedInput::poll(uint64_t frame, std::vector<InputEvent>& out) {
    // Using <= means events of frames that were never polled come out at the next poll and are not
    // lost. next_ only grows, so each event is delivered once.
    while (next_ < events_.size() && events_[next_].frame <= frame)
        out.push_back(events_[next_++].event);
}

uint64_t ScriptedInput::lastFrame() const {
    // The lists are sorted, so the last element has the highest frame. The frames count in the
    // header plays no part here.
    const uint64_t e = events_.empty() ? 0 : events_.back().frame;
    const uint64_t s = steps_.empty() ? 0 : steps_.back().frame;
    return std::max(e, s);
}

}  // namespace eng
