/*
 * Checks the synth's building blocks on signals simple enough to predict: single notes, a loop
 * buffer and an echo. Pitch is read by counting zero crossings and level by the highest sample,
 * each over a window of seconds that leaves out the note's start and end. The loop and echo checks
 * use short buffers of 1000 samples, where each wrapped position can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "synth/Synth.hpp"

namespace {

using namespace synth;

// Upward zero crossings per second over [from, to) seconds of samples.
double crossingsPerSecond(const std::vector<float>& s, double from, double to) {
    // The window must lie inside the samples, as nothing here checks it. Counting starts at a + 1
    // because each step looks back one sample.
    const auto a = static_cast<size_t>(from * songRate), b = static_cast<size_t>(to * songRate);
    int n = 0;
    for (size_t i = a + 1; i < b; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n / (to - from);
}

float peakOf(const std::vector<float>& s, double from, double to) {
    float p = 0;
    for (auto i = static_cast<size_t>(from * songRate); i < static_cast<size_t>(to * songRate); ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

}  // namespace

TEST(Synth, NotesSoundAtTheirPitchAndHoldTheirLevel) {
    struct Case {
        int midi;
        float vibrato;  // depth; the pitch swings about the note
    };
    for (const Case c : {Case{69, 0}, Case{45, 0}, Case{93, 0}, Case{69, 0.004f}}) {
        Instrument pure;
        pure.partials = {{1, 0.5f, 0}};
        pure.vibratoHz = 5;
        pure.vibratoDepth = c.vibrato;
        pure.maxSeconds = 10;
        NoiseSource noise;
        const std::vector<float> s = renderNote(noteHz(c.midi), 8, pure, noise);
        // The note is held for 8 seconds and sounds on for 0.1 more; adding 0.5 rounds to the
        // nearest sample.
        ASSERT_EQ(s.size(), static_cast<size_t>(8.1 * songRate + 0.5)) << c.midi;
        // Six seconds hold 30 whole swings of the 5 Hz vibrato, so they cancel out in the average.
        // A crossing gained or lost at the window's edge shifts the result by 1/6, about 0.17,
        // which the tolerance of 0.3 allows.
        EXPECT_NEAR(crossingsPerSecond(s, 1, 7), noteHz(c.midi), 0.3) << c.midi;
        // The level neither grows nor shrinks over a long held note.
        EXPECT_NEAR(peakOf(s, 0.5, 1.5), 0.5f, 0.01f) << c.midi;
        EXPECT_NEAR(peakOf(s, 6.5, 7.5), 0.5f, 0.01f) << c.midi;
        EXPECT_LT(std::fabs(s.back()), 1e-3f) << "a note ends in silence";
        EXPECT_LT(std::fabs(s.front()), 1e-3f) << "and begins in it";
    }
}

TEST(Synth, PartialsAboveTheHighestPitchAreLeftOutAndBadNotesAreSilent) {
    Instrument bright;
    bright.partials = {{1, 0.5f, 0}, {12, 0.5f, 0}};
    NoiseSource noise;
    const std::vector<float> high = renderNote(noteHz(96), 1, bright, noise);  // 2093 Hz x 12
    // The twelfth partial is as strong as the first, so had it been kept, the peak would rise well
    // above 0.5.
    EXPECT_NEAR(peakOf(high, 0.2, 0.8), 0.5f, 0.01f) << "no aliased partial";
    EXPECT_TRUE(renderNote(0, 1, bright, noise).empty());
    // NaN compares false with everything, so a plain check for a pitch of zero or below would let
    // it through.
    EXPECT_TRUE(renderNote(std::nanf(""), 1, bright, noise).empty());
    EXPECT_TRUE(renderNote(440, -1, bright, noise).empty());
    EXPECT_TRUE(renderNote(440, 1, Instrument{}, noise).empty());
}

TEST(Synth, SoundsPastTheEndOfTheLoopGoOnAtItsStart) {
    LoopBuffer loop(1000);
    // Ten samples fill 990 to 999 and the other twenty wrap round to 0 to 19, so 989 and 20 are
    // the nearest untouched neighbours.
    loop.add(990, std::vector<float>(30, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(loop.samples()[995], 0.5f);
    EXPECT_FLOAT_EQ(loop.samples()[5], 0.5f);
    EXPECT_FLOAT_EQ(loop.samples()[19], 0.5f);
    EXPECT_FLOAT_EQ(loop.samples()[20], 0.0f);
    EXPECT_FLOAT_EQ(loop.samples()[989], 0.0f);

    // An echo of a click near the end is heard near the start, one delay later.
    std::vector<float> out(1000, 0.0f), send(1000, 0.0f);
    send[950] = 1;
    addEcho(out, send, 100, 0.5f);
    // 950 + 100 wraps round to 50. The three samples are summed because the echo may be spread
    // over neighbouring ones.
    EXPECT_GT(std::fabs(out[50]) + std::fabs(out[51]) + std::fabs(out[52]), 0.1f);
    EXPECT_NEAR(out[950], 0.0f, 1e-3f) << "the echo adds only the echoes";
}
