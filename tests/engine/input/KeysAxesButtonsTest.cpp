/*
 * Checks how queued key, button and axis events turn into the input state of a frame. Events only
 * wait in the queue until advance, which applies them and begins a new frame, so every test
 * queues, advances and then asks. "Down" and "up" answers hold for a single frame, while held
 * keys, buttons and stick values last until an event changes them. Keys also feed the axes and
 * stand in for controller buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.hpp"

using namespace eng;

namespace {

// The three helpers build one event each and fill just the fields that kind of event needs,
// leaving the rest at their defaults.
InputEvent key(Key k, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = k;
    return e;
}

InputEvent button(const char* name, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::ButtonDown : InputEvent::Type::ButtonUp;
    e.name = name;
    return e;
}

InputEvent axis(const char* name, float v) {
    InputEvent e;
    e.type = InputEvent::Type::Axis;
    e.name = name;
    e.value = v;
    return e;
}

}  // namespace

TEST(Keys, DownHeldUpAcrossFrames) {
    Input in;
    in.queue(key(Key::Q, true));
    in.advance();
    EXPECT_TRUE(in.getKeyDown(Key::Q));
    EXPECT_TRUE(in.getKey(Key::Q));
    EXPECT_TRUE(in.anyKeyDown());
    in.queue(key(Key::Q, true));  // a second press without release changes nothing
    in.advance();
    EXPECT_FALSE(in.getKeyDown(Key::Q));
    EXPECT_TRUE(in.getKey(Key::Q));
    in.queue(key(Key::Q, false));
    in.advance();
    EXPECT_TRUE(in.getKeyUp(Key::Q));
    EXPECT_FALSE(in.getKey(Key::Q));
    // Nothing was queued, yet this frame is needed: advancing alone must end the "up" answer of
    // the frame before.
    in.advance();
    EXPECT_FALSE(in.getKeyUp(Key::Q));
    EXPECT_FALSE(in.anyKeyDown());
}

TEST(Keys, PressAndReleaseInOneFrameIsStillAPress) {
    Input in;
    in.queue(key(Key::Alpha2, true));
    in.queue(key(Key::Alpha2, false));
    in.advance();
    EXPECT_TRUE(in.getKeyDown(Key::Alpha2));
    EXPECT_TRUE(in.getKeyUp(Key::Alpha2));
    // Both edges are reported for this frame, but the key counts as not held, because the state
    // after the last event decides.
    EXPECT_FALSE(in.getKey(Key::Alpha2));
}

TEST(Keys, NamesRoundTripAndIgnoreCase) {
    // Starts at 1, leaving out the value 0. The round trip also proves that no two keys share a
    // name, as a shared one could lead back to only one of them.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
    }
    EXPECT_EQ(keyFromName("F11"), Key::F11);
    EXPECT_EQ(keyFromName("Escape"), Key::Escape);
    // An unknown or empty name gives no key at all instead of some default one.
    EXPECT_EQ(keyFromName("nope"), std::nullopt);
    EXPECT_EQ(keyFromName(""), std::nullopt);
}

TEST(Axes, KeysGiveWholeStepsAndOppositeKeysCancel) {
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{Key::RightArrow}, 1, 0},
        {{Key::A}, -1, 0},
        {{Key::W, Key::RightArrow}, 1, 1},
        {{Key::DownArrow}, 0, -1},
        {{Key::S, Key::UpArrow}, 0, 0},
        {{Key::LeftArrow, Key::D}, 0, 0},
        {{Key::LeftArrow, Key::A}, -1, 0},  // two keys for one side count once
    };
    for (const Case& c : cases) {
        // A new Input for each case, so that keys held in one do not carry over to the next.
        Input in;
        for (Key k : c.held)
            in.queue(key(k, true));
        in.advance();
        EXPECT_EQ(in.getAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(in.getAxis("Vertical"), c.vertical);
    }
    Input in;
    // An axis name that is not known reads as rest.
    EXPECT_EQ(in.getAxis("Sideways"), 0);
}

TEST(Axes, StickDeadZoneAndNormalisation) {
    struct Case {
        glm::vec2 raw, shaped;
    };
    // The length beyond the dead zone is stretched back to the full range: 0.6 becomes (0.6 - 0.2)
    // / (1 - 0.2) = 0.5. The dead zone goes by the length of the vector, not by each axis.
    const std::vector<Case> cases = {
        {{0.1f, 0}, {0, 0}},
        {{0.2f, 0}, {0, 0}},  // the edge of the dead zone is still rest
        {{0.6f, 0}, {0.5f, 0}},
        {{0, -1}, {0, -1}},
        {{0.12f, 0.16f}, {0, 0}},              // each axis small, length 0.2
        {{1, 1}, {0.70710677f, 0.70710677f}},  // corners are clamped to length 1
        {{3, 0}, {1, 0}},                      // out-of-range raw values are clamped first
    };
    for (const Case& c : cases) {
        const glm::vec2 s = Input::shapeStick(c.raw);
        EXPECT_NEAR(s.x, c.shaped.x, 1e-5f) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(s.y, c.shaped.y, 1e-5f) << c.raw.x << "," << c.raw.y;
    }
}

TEST(Axes, StickValuesHoldUntilChangedAndKeysWin) {
    Input in;
    in.queue(axis("Horizontal", 0.25f));
    in.queue(axis("Vertical", -2.0f));  // clamped
    in.advance();
    // A second frame without events: a stick reports changes only, so its last value has to stay.
    in.advance();
    // The value comes back as queued; the dead zone of shapeStick, which would make it about 0.06,
    // is not applied here.
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.25f);
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), -1.0f);
    in.queue(key(Key::LeftArrow, true));
    in.advance();
    // The key overrides the stick's 0.25 instead of adding to it, and leaves the other axis alone.
    EXPECT_EQ(in.getAxis("Horizontal"), -1);
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), -1.0f);
}

TEST(Buttons, ControllerAndKeysAcrossFrames) {
    struct Case {
        const char* name;
        Key key;
    };
    // Each controller button with the key that stands in for it.
    for (const Case& c :
         {Case{"A", Key::K}, Case{"X", Key::J}, Case{"Y", Key::I}, Case{"B", Key::L}}) {
        SCOPED_TRACE(c.name);
        Input in;
        in.queue(button(c.name, true));
        in.advance();
        EXPECT_TRUE(in.getButtonDown(c.name));
        EXPECT_TRUE(in.getButton(c.name));
        in.advance();
        EXPECT_FALSE(in.getButtonDown(c.name));
        EXPECT_TRUE(in.getButton(c.name));
        in.queue(button(c.name, false));
        in.advance();
        EXPECT_TRUE(in.getButtonUp(c.name));
        EXPECT_FALSE(in.getButton(c.name));

        // The controller button has been released above, so from here on the key alone must
        // produce the same answers.
        in.queue(key(c.key, true));
        in.advance();
        EXPECT_TRUE(in.getButtonDown(c.name));
        in.queue(key(c.key, false));
        in.advance();
        EXPECT_TRUE(in.getButtonUp(c.name));
        EXPECT_FALSE(in.getButton(c.name));
    }
    Input in;
    in.queue(button("Start", true));  // not one of ours
    in.advance();
    EXPECT_FALSE(in.getButtonDown("Start"));
}

TEST(Buttons, ControllerBackIsEscape) {
    Input in;
    in.queue(button("Back", true));
    in.advance();
    // The button is asked for as a key here: its press, hold and release must all arrive as those
    // of Escape.
    EXPECT_TRUE(in.getKeyDown(Key::Escape));
    EXPECT_TRUE(in.getKey(Key::Escape));
    in.queue(button("Back", false));
    in.advance();
    EXPECT_TRUE(in.getKeyUp(Key::Escape));
    EXPECT_FALSE(in.getKey(Key::Escape));
}
