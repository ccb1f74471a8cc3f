/*
 * Checks both ways a clip gets its samples, handed over at once as float or 16-bit data or
 * rendered later by a callback, and the synth functions that make and shape sound. The clip
 * factories answer null for a shape they can't accept, so success is asserted before a clip is
 * read. Synth results are plain float vectors, changed in place by the shaping and mixing calls,
 * until they are wrapped into a clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSynth.hpp"

using namespace eng;

TEST(AudioClip, RejectsImpossibleShapes) {
    struct Case {
        size_t samples;
        int channels, rate;
        bool ok;
    };
    // Samples of all channels share one vector, so its size must divide by the channel count: 10
    // samples in stereo are 5 frames, while 11 would leave half a frame and give null.
    for (const Case& c :
         {Case{10, 1, 44100, true}, Case{10, 2, 22050, true}, Case{11, 2, 22050, false},
          Case{10, 3, 44100, false}, Case{10, 0, 44100, false}, Case{10, 1, 0, false},
          Case{10, 1, -8000, false}, Case{10, 1, 10'000'000, false}}) {
        const bool made =
            AudioClip::fromFloat("x", std::vector<float>(c.samples), c.channels, c.rate) != nullptr;
        EXPECT_EQ(made, c.ok) << c.samples << " " << c.channels << " " << c.rate;
    }
}

TEST(AudioClip, LengthAndSampleConversion) {
    const std::vector<int16_t> pcm = {0, 16384, -32768, 32767};
    // Four samples in two channels are 2 frames, which last 0.5 s at 4 frames per second. 16384 /
    // 32768 is 0.5; the positive end stops at 32767, just short of 1, hence the tolerance below.
    const auto stereo = AudioClip::fromInt16("s", pcm, 2, 4);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->frames(), 2u);
    EXPECT_FLOAT_EQ(stereo->length(), 0.5f);
    EXPECT_FLOAT_EQ(stereo->samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(stereo->samples()[2], -1.0f);
    EXPECT_NEAR(stereo->samples()[3], 1.0f, 1e-4f);

    // Broken samples would be harmful on a device: they are made safe.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto f = AudioClip::fromFloat("f", {2.0f, -3.0f, nan, 0.25f}, 1, 8000);
    ASSERT_TRUE(f);
    // Values out of range are clamped to -1 and 1, NaN becomes silence, and 0.25 passes unchanged.
    EXPECT_EQ(f->samples(), (std::vector<float>{1, -1, 0, 0.25f}));
    EXPECT_EQ(f->name(), "f");
}

TEST(AudioSynth, ToneNoiseAndEnvelope) {
    // 0.01 s at 8000 samples per second is 80 samples, and one cycle of 1000 Hz takes 8 of them,
    // so the peak falls on index 2.
    auto sine = synth::tone(1000, 0.01f, 0.5f, synth::Wave::Sine, 8000);
    ASSERT_EQ(sine.size(), 80u);
    EXPECT_FLOAT_EQ(sine[0], 0);
    EXPECT_NEAR(sine[2], 0.5f, 1e-5f);  // a quarter cycle in
    const auto square = synth::tone(100, 0.1f, 0.3f, synth::Wave::Square, 8000);
    for (float s : square)
        EXPECT_EQ(std::fabs(s), 0.3f);

    // The last argument is the seed: the same one repeats the noise exactly, another gives
    // different noise.
    EXPECT_EQ(synth::noise(0.05f, 1, 7), synth::noise(0.05f, 1, 7));
    EXPECT_NE(synth::noise(0.05f, 1, 7), synth::noise(0.05f, 1, 8));
    for (float s : synth::noise(0.05f, 0.4f, 3))
        EXPECT_LE(std::fabs(s), 0.4f);
    EXPECT_TRUE(synth::tone(440, -1).empty());

    std::vector<float> ones(100, 1.0f);
    // At 1000 samples per second the attack peaks at index 10, the decay reaches 0.5 at index 20,
    // and the release takes the last 20 of the 100 samples, so index 79 still holds 0.5.
    synth::envelope(ones, 0.01f, 0.01f, 0.5f, 0.02f, 1000);  // 10, 10, ..., 20 samples
    EXPECT_EQ(ones[0], 0);
    EXPECT_FLOAT_EQ(ones[10], 1);
    EXPECT_FLOAT_EQ(ones[20], 0.5f);
    EXPECT_FLOAT_EQ(ones[79], 0.5f);
    EXPECT_EQ(ones[99], 0);  // the release ends on the last sample
    std::vector<float> tiny(3, 1.0f);
    synth::envelope(tiny, 1, 1, 1, 1, 1000);  // longer than the sound: no overrun
    EXPECT_EQ(tiny[0], 0);

    std::vector<float> a(2, 0.25f);
    // An offset of 0.001 s at rate 1000 is one sample, so the first added value lands on a[1]
    // (0.25 + 0.5) and the second makes the vector one longer.
    synth::mixInto(a, {0.5f, 0.5f}, 0.001f, 1000);
    EXPECT_EQ(a, (std::vector<float>{0.25f, 0.75f, 0.5f}));
    const auto clip = synth::makeClip("beep", synth::tone(440, 0.25f));
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
}

TEST(AudioClip, ADeferredClipKnowsItsLengthAndRendersOnceOnFirstUse) {
    struct Case {
        std::vector<float> rendered;
        std::vector<float> heard;  // cut or padded to the promised two stereo frames, made safe
    };
    for (const Case& c : {Case{{0.5f, -0.5f, 0.25f, 2.0f}, {0.5f, -0.5f, 0.25f, 1.0f}},
                          Case{{0.5f}, {0.5f, 0, 0, 0}},
                          Case{{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, {0.1f, 0.2f, 0.3f, 0.4f}}}) {
        int renders = 0;
        // The callback counts its runs, so the second samples() call below shows that the first
        // rendering is kept.
        const auto clip = AudioClip::deferred("song", 2, 2, 4, [&] {
            ++renders;
            return c.rendered;
        });
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frames(), 2u);
        EXPECT_FLOAT_EQ(clip->length(), 0.5f);
        EXPECT_EQ(renders, 0) << "nothing is rendered before the samples are asked for";
        EXPECT_EQ(clip->samples(), c.heard);
        EXPECT_EQ(clip->samples(), c.heard);
        EXPECT_EQ(renders, 1);
    }
    // A deferred clip is refused when it is made, not at first use: here for three channels, then
    // for a missing callback.
    EXPECT_FALSE(AudioClip::deferred("bad", 2, 3, 4, [] { return std::vector<float>{}; }));
    EXPECT_FALSE(AudioClip::deferred("none", 2, 1, 4, nullptr));
}
