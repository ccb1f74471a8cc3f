/*
 * Builds four short clips from tones and noise bursts, each recipe shaping its layers with
 * envelopes and mixing them into one buffer at offsets in seconds. All four recipes run together
 * on the first call of gameSounds(), and later calls return the same set.
 */
#include "content/game/GameSounds.hpp"

#include <utility>

#include "engine/audio/AudioSynth.hpp"

namespace content {

namespace {

using namespace eng::synth;

eng::AudioClipPtr makeEnemyEat() {
    // A low, wobbling saw for the growl, then two crunches.
    std::vector<float> growl;
    // Six parts of 0.045 s start 0.04 s apart, so neighbours overlap by 0.005 s and leave no gap.
    // The pitch alternates between 92 and 101 Hz, which gives the wobble.
    for (int i = 0; i < 6; ++i) {
        std::vector<float> part = tone(92 + 9 * (i % 2), 0.045f, 0.16f, Wave::Saw);
        mixInto(growl, part, 0.04f * i);
    }
    // Applied before the crunches are mixed in, so it shapes the growl alone.
    envelope(growl, 0.01f, 0.08f, 0.6f, 0.1f);
    for (float at : {0.08f, 0.2f}) {
        // The last argument follows the offset (19, then 31), so the two bursts are not made from
        // identical calls.
        std::vector<float> crunch = noise(0.07f, 0.22f, 11 + static_cast<uint32_t>(at * 100));
        envelope(crunch, 0.002f, 0.03f, 0.25f, 0.03f);
        mixInto(growl, crunch, at);
    }
    return makeClip("EnemyEat", std::move(growl));
}

eng::AudioClipPtr makeClick() {
    std::vector<float> tick = tone(1320, 0.045f, 0.18f, Wave::Triangle);
    envelope(tick, 0.001f, 0.015f, 0.2f, 0.025f);
    std::vector<float> body = tone(660, 0.05f, 0.1f);
    envelope(body, 0.001f, 0.02f, 0.2f, 0.025f);
    mixInto(tick, body);
    return makeClip("Click", std::move(tick));
}

eng::AudioClipPtr makeWin() {
    // C major rising, then the chord held and let go.
    std::vector<float> out;
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        std::vector<float> n = tone(notes[i], 0.22f, 0.16f, Wave::Triangle);
        envelope(n, 0.005f, 0.06f, 0.5f, 0.1f);
        mixInto(out, n, 0.11f * i);
    }
    for (float hz : {523.25f, 659.25f, 783.99f}) {
        std::vector<float> n = tone(hz, 0.7f, 0.09f);
        envelope(n, 0.02f, 0.15f, 0.5f, 0.4f);
        // The chord enters at 0.44 s, one 0.11 s step after the last rising note starts at 0.33 s.
        mixInto(out, n, 0.44f);
    }
    return makeClip("Win", std::move(out));
}

eng::AudioClipPtr makeDefeat() {
    std::vector<float> out;
    const float notes[] = {440.0f, 392.0f, 349.23f, 293.66f};
    for (int i = 0; i < 4; ++i) {
        std::vector<float> n = tone(notes[i], i == 3 ? 0.6f : 0.24f, 0.16f, Wave::Triangle);
        envelope(n, 0.01f, 0.08f, 0.55f, i == 3 ? 0.4f : 0.1f);
        mixInto(out, n, 0.2f * i);
    }
    // An octave below the last note (293.66 / 2), and it starts with it at 0.6 s.
    std::vector<float> low = tone(146.83f, 0.7f, 0.1f);
    envelope(low, 0.02f, 0.2f, 0.4f, 0.4f);
    mixInto(out, low, 0.6f);
    return makeClip("Defeat", std::move(out));
}

}  // namespace

const GameSounds& gameSounds() {
    // A function-local static is initialised once even if several threads arrive together, and the
    // reference stays valid until exit.
    static const GameSounds sounds{makeEnemyEat(), makeClick(), makeWin(), makeDefeat()};
    return sounds;
}

}  // namespace content
