/*
 * Checks how Input turns presses, moves and lifts into touch phases, mouse button states and wheel
 * movement, one frame at a time. Scripted places an Input in a World and attaches a parsed script,
 * so that each world step plays one script frame. expectFrames() then steps through a table of
 * expected touches, while tests with several touches or mouse buttons step by hand. The final test
 * covers how input() finds the Input of a world.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"

using namespace eng;

namespace {

// A world with an Input system driven by a script; frame k of the script is world step k + 1.
struct Scripted {
    World world;
    // Points into the system owned by world, so it is valid only as long as this struct lives.
    Input* in;
    explicit Scripted(const std::string& script) {
        in = &static_cast<Input&>(world.addSystem(std::make_unique<Input>()));
        auto parsed = ScriptedInput::parse(script);
        // EXPECT is used because GoogleTest's ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(parsed.script) << parsed.error;
        in->setBackend(std::move(parsed.script));
    }
    void step() { world.step(1.0f / 30.0f); }
};

struct Expect {
    std::optional<TouchPhase> phase;  // none: no touch
    glm::vec2 position{0};
    glm::vec2 delta{0};
};

// Takes one step per entry, starting from wherever the world stands, and allows at most one touch
// per frame. A failed ASSERT leaves only this helper; the calling test goes on.
void expectFrames(Scripted& s, const std::vector<Expect>& frames) {
    for (size_t f = 0; f < frames.size(); ++f) {
        s.step();
        const Expect& e = frames[f];
        // The checks are shared by several tests, so the table index is added to each failure
        // message.
        SCOPED_TRACE("frame " + std::to_string(f));
        if (!e.phase) {
            EXPECT_EQ(s.in->touchCount(), 0);
            continue;
        }
        ASSERT_EQ(s.in->touchCount(), 1);
        const Touch& t = s.in->touch(0);
        EXPECT_EQ(t.phase, *e.phase);
        EXPECT_EQ(t.position, e.position);
        EXPECT_EQ(t.deltaPosition, e.delta);
    }
}

}  // namespace

TEST(TouchPhases, BeginsMovesHoldsEnds) {
    Scripted s(R"(
        # a finger lands, slides, rests and lifts
        0 touch 3 down 100 200
        2 touch 3 move 110 195
        2 touch 3 move 130 190
        4 touch 3 up 130 190
    )");
    using P = TouchPhase;
    // Frames 1 and 3 have no script lines and give Stationary with no delta. The delta of frame 2
    // runs from (100, 200) to (130, 190), not from the first of its two moves.
    expectFrames(s, {
                        {P::Began, {100, 200}, {0, 0}},
                        {P::Stationary, {100, 200}, {0, 0}},
                        {P::Moved, {130, 190}, {30, -10}},  // two moves add up
                        {P::Stationary, {130, 190}, {0, 0}},
                        {P::Ended, {130, 190}, {0, 0}},
                        {std::nullopt},
                    });
    EXPECT_EQ(s.in->touches().size(), 0u);
}

TEST(TouchPhases, TapWithinOneFrameIsSeenBeganThenEnded) {
    Scripted s("0 touch 0 down 10 10\n0 touch 0 up 12 10\n");
    using P = TouchPhase;
    // Both events belong to frame 0, but the lift is shown one frame later so that Began is not
    // lost. Its position still counts: from 10 to 12 gives the delta (2, 0).
    expectFrames(s, {{P::Began, {10, 10}}, {P::Ended, {12, 10}, {2, 0}}, {std::nullopt}});
}

TEST(TouchPhases, LiftAndTouchAgainInOneFrameStartsANewContactNextFrame) {
    Scripted s("0 touch 1 down 5 5\n2 touch 1 up 5 5\n2 touch 1 down 50 60\n");
    using P = TouchPhase;
    // The same id lifts and lands within frame 2. Ended keeps the old position and the new contact
    // waits for frame 3, with a zero delta instead of a jump of (45, 55).
    expectFrames(s, {{P::Began, {5, 5}},
                     {P::Stationary, {5, 5}},
                     {P::Ended, {5, 5}},
                     {P::Began, {50, 60}},
                     {P::Stationary, {50, 60}}});
}

TEST(TouchPhases, CancelAndStrayEventsAreHarmless) {
    Scripted s(R"(
        0 touch 7 move 1 1     # never went down
        0 touch 7 up 1 1
        1 touch 2 down 40 40
        2 touch 2 cancel
        3 touch 2 move 9 9     # already gone
    )");
    using P = TouchPhase;
    // A move or lift without a contact creates no touch, and the late move in frame 3 does not
    // bring the cancelled one back.
    expectFrames(s,
                 {{std::nullopt}, {P::Began, {40, 40}}, {P::Canceled, {40, 40}}, {std::nullopt}});
}

TEST(TouchPhases, TouchesKeepTheOrderOfFirstContact) {
    // Id 5 lands before id 2, so sorting by id would give the wrong order.
    Scripted s("0 touch 5 down 1 1\n1 touch 2 down 2 2\n2 touch 5 up 1 1\n");
    s.step();
    s.step();
    ASSERT_EQ(s.in->touchCount(), 2);
    EXPECT_EQ(s.in->touch(0).fingerId, 5);
    EXPECT_EQ(s.in->touch(1).fingerId, 2);
    EXPECT_EQ(s.in->touch(1).phase, TouchPhase::Began);
    s.step();
    // An ended touch keeps its index for that frame. Only on the next step does touch 2 move to
    // index 0, so an index must not be kept across frames.
    EXPECT_EQ(s.in->touch(0).phase, TouchPhase::Ended);
    s.step();
    ASSERT_EQ(s.in->touchCount(), 1);
    EXPECT_EQ(s.in->touch(0).fingerId, 2);
}

TEST(MouseAsTouch, PrimaryButtonIsTouchZeroAndThePointer) {
    Scripted s(R"(
        0 mouse move 300 400
        1 mouse down 0 300 400
        2 mouse move 320 380
        3 mouse up 0 320 380
        3 mouse down 1 320 380
    )");
    s.step();
    EXPECT_EQ(s.in->pointerPosition(), glm::vec2(300, 400));
    EXPECT_EQ(s.in->touchCount(), 0);  // hovering is no touch
    EXPECT_FALSE(s.in->getMouseButton(0));

    s.step();
    EXPECT_TRUE(s.in->getMouseButtonDown(0));
    EXPECT_TRUE(s.in->getMouseButton(0));
    ASSERT_EQ(s.in->touchCount(), 1);
    EXPECT_EQ(s.in->touch(0).fingerId, 0);
    EXPECT_EQ(s.in->touch(0).phase, TouchPhase::Began);

    s.step();
    EXPECT_FALSE(s.in->getMouseButtonDown(0));
    EXPECT_TRUE(s.in->getMouseButton(0));
    EXPECT_EQ(s.in->touch(0).phase, TouchPhase::Moved);
    // The delta is (320 - 300, 380 - 400) = (20, -20).
    EXPECT_EQ(s.in->touch(0).deltaPosition, glm::vec2(20, -20));

    s.step();
    EXPECT_TRUE(s.in->getMouseButtonUp(0));
    EXPECT_FALSE(s.in->getMouseButton(0));
    EXPECT_EQ(s.in->touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(s.in->getMouseButtonDown(1));  // the secondary button is no touch
    // The one touch left is the primary button's, in its Ended frame.
    EXPECT_EQ(s.in->touchCount(), 1);

    s.step();
    EXPECT_EQ(s.in->touchCount(), 0);
    EXPECT_FALSE(s.in->getMouseButtonUp(0));
    EXPECT_FALSE(s.in->getMouseButton(7));  // out of range is simply not pressed
}

TEST(MouseAsTouch, WheelCountsForOneFrame) {
    Scripted s("0 wheel 0 1\n0 wheel 0 2\n");
    s.step();
    // Both wheel events fall in frame 0 and add up, 1 + 2 = 3. The next step starts from zero
    // again.
    EXPECT_EQ(s.in->scrollDelta(), glm::vec2(0, 3));
    s.step();
    EXPECT_EQ(s.in->scrollDelta(), glm::vec2(0, 0));
}

// The frame order of systems is fixed when the world is made: a missing Input is an error,
// never one added behind the others.
TEST(InputLookup, FindsTheWorldsInputAndNeverAddsOne) {
    EXPECT_THROW(input(), std::logic_error);  // no world
    // Making a World is enough for input() to search it; nothing has to be registered.
    World world;
    EXPECT_THROW(input(), std::logic_error);
    // Confirms that the failed lookup above left no Input behind.
    EXPECT_EQ(world.system<Input>(), nullptr);
    auto& added = static_cast<Input&>(world.addSystem(std::make_unique<Input>()));
    EXPECT_EQ(&input(), &added);
}
