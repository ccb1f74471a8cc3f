// Any text as an input script (--input-script): it is refused with a reason, or its events
// keep the script's bounds and play through the input system.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {

using Type = eng::InputEvent::Type;

// Frames played one by one; later events arrive in one go. Idle frames in between only age
// the touches, which one frame does as well as many.
constexpr uint64_t steppedFrames = 64;

bool finiteAndBounded(glm::vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= 1e6f &&
           std::fabs(p.y) <= 1e6f;
}

void checkEvent(const eng::InputEvent& e) {
    FUZZ_CHECK(finiteAndBounded(e.position));
    switch (e.type) {
        case Type::TouchDown:
        case Type::TouchMove:
        case Type::TouchUp:
        case Type::TouchCancel:
            FUZZ_CHECK(e.id >= 0);
            break;
        case Type::MouseDown:
        case Type::MouseUp:
            FUZZ_CHECK(e.id >= 0 && e.id <= 2);
            break;
        case Type::Axis:
            FUZZ_CHECK(e.value >= -1.0f && e.value <= 1.0f);
            break;
        case Type::ScreenSize:
            FUZZ_CHECK(e.position.x >= 1 && e.position.y >= 1);
            break;
        default:
            break;
    }
}

void feed(eng::ScriptedInput& script, uint64_t frame, eng::Input& input) {
    std::vector<eng::InputEvent> events;
    script.poll(frame, events);
    for (eng::InputEvent& e : events) {
        checkEvent(e);
        input.queue(std::move(e));
    }
    input.advance();
    for (const eng::Touch& t : input.touches())
        FUZZ_CHECK(std::isfinite(t.position.x) && std::isfinite(t.position.y));
    for (const char* axis : {"Horizontal", "Vertical"})
        FUZZ_CHECK(std::fabs(input.getAxis(axis)) <= 1.0f);
}

}  // namespace

FUZZ_QUIET_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    eng::ScriptedInput::ParseResult parsed = eng::ScriptedInput::parse(text);
    if (!parsed.script) {
        FUZZ_CHECK(!parsed.error.empty());
        return 0;
    }
    eng::ScriptedInput& script = *parsed.script;
    eng::Input input;
    const uint64_t last = script.lastFrame();
    for (uint64_t frame = 0; frame <= std::min(last, steppedFrames); ++frame)
        feed(script, frame, input);
    feed(script, last, input);
    FUZZ_CHECK(script.finished());
    // Touches that changed more than once in a frame finish over the next frames.
    for (int i = 0; i < 4; ++i)
        feed(script, last, input);
    return 0;
}
