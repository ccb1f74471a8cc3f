/*
 * Checks the text format for input scripts from both ends: parsing and replaying it, and recording
 * live input into it. A parse or load gives either a script or an error text. The script is then
 * moved into an Input as its backend, where each advance() plays one frame, or is polled directly
 * by frame number. The recorder tests close the circle by writing lines or a whole file and
 * reading the result back with the same parser. Files made in the temporary directory are closed
 * before they are loaded.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "tests/engine/platform/OutsideFiles.hpp"

using namespace eng;

TEST(ScriptedInput, RejectsBrokenLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;  // a part of the message
    };
    const std::vector<Case> cases = {
        {"x key q down", "line 1: a line starts with its frame number"},
        {"-1 key q down", "frame number"},
        {"999999999999 key q down", "frame number"},
        {"\n\n3", "line 3: an event follows"},
        {"0 key nope down", "unknown key \"nope\""},
        {"0 key q sideways", "down or up"},
        {"0 touch 1 down 10", "position"},
        {"0 touch -1 down 1 1", "id of 0 or more"},
        {"0 touch 1 hover 1 1", "down, move, up or cancel"},
        {"0 touch 1 down 1 nan", "position"},
        {"0 touch 1 down 1 1e30", "position"},
        {"0 mouse down 5 1 1", "button 0-2"},
        {"0 axis Horizontal 1.5", "[-1, 1]"},
        {"0 axis Depth 0", "Horizontal|Vertical"},
        {"0 button Z down", "A|X|Y|B|Back"},
        {"0 screen 0 720", "at least 1"},
        {"0 screen 12.5 720", "whole"},
        {"0 teleport", "unknown event \"teleport\""},
        {"0 release now", "takes nothing more"},
        {"0 step -0.1", "step needs"},
        {"0 step 11", "step needs"},
        {"seed -3", "seed needs"},
        {"seed 4294967296", "seed needs"},
        {"frames 1 2", "frames needs"},
        {"0 drop   # no path", "drop needs the path"},
    };
    for (const Case& c : cases) {
        const auto r = ScriptedInput::parse(c.text);
        EXPECT_FALSE(r.script) << c.text;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " -> " << r.error;
    }
}

// The lines are deliberately out of order: frames 2, 0, 2, 1. They must play as 0, 1, 2, while the
// two lines of frame 2 keep their written order. The text also mixes in a carriage return, a
// leading tab, blank space and comments, none of which may reach the events.
TEST(ScriptedInput, ReplaysInFrameOrderKeepingLineOrderWithinAFrame) {
    auto r = ScriptedInput::parse(
        "# comment only\n\n 2 key q up\r\n0 key q down   # trailing comment\n"
        "2 key e down\n\t1 screen 800 600\n");
    ASSERT_TRUE(r.script) << r.error;
    // The highest frame number counts, not that of the last line, which is 1. This has to be read
    // before the script is moved into the Input.
    EXPECT_EQ(r.script->lastFrame(), 2u);
    Input in;
    in.setBackend(std::move(r.script));
    in.advance();
    EXPECT_TRUE(in.getKeyDown(Key::Q));
    // Frame 0 has been played, but events for frames 1 and 2 are still waiting.
    EXPECT_FALSE(in.backend()->finished());
    in.advance();
    EXPECT_EQ(in.screenWidth(), 800);
    EXPECT_EQ(in.screenHeight(), 600);
    in.advance();
    EXPECT_TRUE(in.getKeyUp(Key::Q));
    EXPECT_TRUE(in.getKeyDown(Key::E));
    EXPECT_TRUE(in.backend()->finished());
}

// A drop line hands the rest of the line over as the path, spaces and all, for one frame.
TEST(ScriptedInput, ADroppedFileIsSeenForOneFrame) {
    // The extra space before the first path and the one after it are trimmed, while the spaces
    // inside it stay. Both drops share frame 1, so they must arrive together in line order.
    auto r = ScriptedInput::parse("1 drop  /tmp/my cards/creature 1.png \n1 drop b.png\n");
    ASSERT_TRUE(r.script) << r.error;
    Input in;
    in.setBackend(std::move(r.script));
    in.advance();
    EXPECT_TRUE(in.droppedFiles().empty());
    in.advance();
    EXPECT_EQ(in.droppedFiles(),
              (std::vector<std::string>{"/tmp/my cards/creature 1.png", "b.png"}));
    // Frame 2 has no drop line, so the list must be emptied by the advance itself.
    in.advance();
    EXPECT_TRUE(in.droppedFiles().empty());
}

TEST(ScriptedInput, FramesCountFromAttachment) {
    auto r = ScriptedInput::parse("0 button A down\n");
    ASSERT_TRUE(r.script);
    Input in;
    // These two frames pass before the script is attached. If script frames followed the Input's
    // own count, the event for frame 0 would already be missed; instead the first advance() after
    // setBackend() plays it.
    in.advance();
    in.advance();
    in.setBackend(std::move(r.script));
    in.advance();
    EXPECT_TRUE(in.getButtonDown("A"));
}

TEST(ScriptedInput, LoadsAFileAndReportsAMissingOne) {
    const std::string path = testing::TempDir() + "input_script_test.txt";
    {
        std::ofstream f(path);
        f << "0 touch 0 down 4 5\n1 key nope down\n";
    }
    auto bad = ScriptedInput::load(path);
    EXPECT_FALSE(bad.script);
    EXPECT_NE(bad.error.find(path + ": line 2"), std::string::npos) << bad.error;
    {
        std::ofstream f(path);
        f << "0 touch 0 down 4 5\n";
    }
    auto good = ScriptedInput::load(path);
    EXPECT_TRUE(good.script) << good.error;
    // Removing the file here also sets up the last check, where the same path no longer exists.
    std::remove(path.c_str());

    auto missing = ScriptedInput::load(path);
    EXPECT_FALSE(missing.script);
    EXPECT_NE(missing.error.find(path), std::string::npos) << missing.error;
}

TEST(ScriptedInput, OnlySmallRegularFilesAreRead) {
    testfiles::OutsideFiles files("script");
    for (const auto& c : files.refused()) {
        auto r = ScriptedInput::load(c.path);
        EXPECT_FALSE(r.script) << c.what;
        // The message must name the refused path, so that a user can tell which file was meant.
        EXPECT_NE(r.error.find(c.path), std::string::npos) << c.what << ": " << r.error;
    }
    // An empty file is accepted: it gives a script without events, which is finished before any
    // frame is played.
    auto empty = ScriptedInput::load(files.empty());
    ASSERT_TRUE(empty.script) << empty.error;
    EXPECT_TRUE(empty.script->finished());
}

TEST(ScriptedInput, ARecordingsHeaderAndStepsReadBack) {
    auto r = ScriptedInput::parse(
        "seed 77\nargs --stage 3 --autoplay\n0 key a down\n5 step 0.05\n9 step 0.02\n"
        "frames 12\n");
    ASSERT_TRUE(r.script) << r.error;
    const ScriptedInput::Header& h = r.script->header();
    EXPECT_EQ(h.seed, 77u);
    EXPECT_EQ(h.frames, 12u);
    EXPECT_EQ(h.args, (std::vector<std::string>{"--stage", "3", "--autoplay"}));
    // A step holds from its frame until the next one; before the first there is none.
    EXPECT_EQ(r.script->timeStep(4), std::nullopt);
    EXPECT_EQ(r.script->timeStep(5), 0.05f);
    EXPECT_EQ(r.script->timeStep(8), 0.05f);
    EXPECT_EQ(r.script->timeStep(100), 0.02f);
    // Step lines count towards the last frame: the only event is on frame 0, yet the result is 9.
    // The header's 12 frames do not raise it.
    EXPECT_EQ(r.script->lastFrame(), 9u);
    // An old script has no header and no steps.
    auto plain = ScriptedInput::parse("3 key a up\n");
    ASSERT_TRUE(plain.script);
    EXPECT_FALSE(plain.script->header().seed);
    EXPECT_EQ(plain.script->timeStep(3), std::nullopt);
}

// Every kind of event the recorder writes reads back as the same event, floats exactly.
TEST(InputRecorder, EveryEventWrittenReadsBackTheSame) {
    using T = InputEvent::Type;
    // Builds an event with defaults for whatever its type does not use. All fields are compared
    // after the round trip, so a value given here that the written line does not carry would fail
    // the test.
    const auto ev = [](T type, int id = 0, glm::vec2 p = {}, Key key = Key::Unknown,
                       std::string name = {}, float value = 0) {
        InputEvent e;
        e.type = type, e.id = id, e.position = p, e.key = key, e.name = std::move(name);
        e.value = value;
        return e;
    };
    // Values such as 1/3 and 0.123456789 have no short decimal form. They come back equal only if
    // enough digits are written; nine significant digits are enough for any float.
    const std::vector<InputEvent> events = {
        ev(T::TouchDown, 3, {12.345678f, 0.1f}),
        ev(T::TouchMove, 3, {1.0f / 3.0f, 700}),
        ev(T::TouchUp, 3, {5, 6}),
        ev(T::TouchCancel, 4),
        ev(T::MouseDown, 1, {640.25f, 359.75f}),
        ev(T::MouseUp, 0, {1, 2}),
        ev(T::MouseMove, 0, {3.5f, 4.5f}),
        ev(T::Wheel, 0, {0, -1.25f}),
        ev(T::KeyDown, 0, {}, Key::F11),
        ev(T::KeyUp, 0, {}, Key::LeftShift),
        ev(T::Axis, 0, {}, Key::Unknown, "Horizontal", -0.123456789f),
        ev(T::ButtonDown, 0, {}, Key::Unknown, "Back"),
        ev(T::ButtonUp, 0, {}, Key::Unknown, "A"),
        ev(T::ScreenSize, 0, {1920, 1080}),
        ev(T::ReleaseAll),
        ev(T::FileDrop, 0, {}, Key::Unknown, "/tmp/my cards/creature 1.png"),
    };
    std::string text;
    for (const InputEvent& e : events)
        text += InputRecorder::line(7, e) + "\n";
    auto r = ScriptedInput::parse(text);
    ASSERT_TRUE(r.script) << r.error << "\n" << text;
    std::vector<InputEvent> back;
    r.script->poll(7, back);
    // Stops here on a lost or extra event, since the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(back.size(), events.size()) << text;
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(back[i].type, events[i].type) << i;
        EXPECT_EQ(back[i].id, events[i].id) << i;
        EXPECT_EQ(back[i].position, events[i].position) << i;
        EXPECT_EQ(back[i].key, events[i].key) << i;
        EXPECT_EQ(back[i].name, events[i].name) << i;
        EXPECT_EQ(back[i].value, events[i].value) << i;
    }
}

// A dropped path a script line cannot carry is left out of the recording.
TEST(InputRecorder, ADropThatCannotBePlayedBackIsLeftOut) {
    InputEvent e;
    e.type = InputEvent::Type::FileDrop;
    // An empty path leaves a drop line without its argument, "#" begins a comment, so "a#b.png"
    // would come back as "a", and a newline would split the line in two.
    for (const char* path : {"", "a#b.png", "a\nb.png"}) {
        e.name = path;
        EXPECT_EQ(InputRecorder::line(1, e), "") << path;
    }
}

// The recorder keeps what came from outside (a backend, SDL), not what the program queued
// itself, and writes each frame's time step where it changes; its file replays as a script.
TEST(InputRecorder, RecordsOutsideEventsAndStepsFrameByFrame) {
    const std::string path = testing::TempDir() + "input_recorder_test.txt";
    std::string error;
    auto recorder = InputRecorder::open(path, 42, {"--stage", "1"}, error);
    ASSERT_TRUE(recorder) << error;
    Input in;
    in.setBackend(ScriptedInput::parse("1 key a down\n2 key a up\n").script);
    in.setRecorder(recorder.get());
    for (int frame = 0; frame < 3; ++frame) {
        // The step is reported before advance() in each frame. Frames 0 and 1 use 1/30 and frame 2
        // uses 0.04, so the file should hold a step for frame 2 only; that is why timeStep(1) is
        // empty below.
        recorder->step(frame == 2 ? 0.04f : 1.0f / 30.0f);
        InputEvent own;
        own.type = InputEvent::Type::KeyDown;
        own.key = Key::Z;
        in.queue(own);  // the program's own: a replay makes it again
        in.advance();
    }
    // The recorder is finished and destroyed before the file is read back, and only after the last
    // advance() that uses it.
    recorder->finish();
    recorder.reset();
    auto r = ScriptedInput::load(path);
    ASSERT_TRUE(r.script) << r.error;
    EXPECT_EQ(r.script->header().seed, 42u);
    EXPECT_EQ(r.script->header().frames, 3u);
    EXPECT_EQ(r.script->header().args, (std::vector<std::string>{"--stage", "1"}));
    EXPECT_EQ(r.script->timeStep(1), std::nullopt);
    EXPECT_EQ(r.script->timeStep(2), 0.04f);
    std::vector<InputEvent> out;
    // Each poll adds to the same vector, so the count below covers all three frames.
    for (uint64_t f = 0; f < 3; ++f)
        r.script->poll(f, out);
    // The screen at the start, then the backend's two keys; never the queued Z.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, InputEvent::Type::ScreenSize);
    EXPECT_EQ(out[1].key, Key::A);
    EXPECT_EQ(out[2].type, InputEvent::Type::KeyUp);
    std::remove(path.c_str());
}
