/*
 * Builds three short sound cues from generated noise and tones instead of loading audio files.
 * Each builder shapes its layers separately, mixes them into the first one and moves that buffer
 * into a named clip, and one accessor hands out the finished set.
 */
#include "content/abilities/AttackSounds.hpp"

#include <utility>

#include "engine/audio/AudioSynth.hpp"

namespace content {

namespace {

eng::AudioClipPtr makeShot() {
    using namespace eng::synth;
    std::vector<float> hiss = noise(0.16f, 0.22f, 21);
    // Each layer gets its envelope before the mix, so it fades on its own curve; shaping hiss
    // after mixInto would reshape the whistle too.
    envelope(hiss, 0.003f, 0.05f, 0.35f, 0.08f);
    std::vector<float> whistle = tone(1250, 0.09f, 0.12f, Wave::Sine);
    envelope(whistle, 0.002f, 0.03f, 0.4f, 0.05f);
    mixInto(hiss, whistle, 0.0f);
    std::vector<float> low = tone(880, 0.08f, 0.1f, Wave::Sine);
    envelope(low, 0.002f, 0.03f, 0.3f, 0.04f);
    mixInto(hiss, low, 0.05f);
    return makeClip("Shot", std::move(hiss));
}

eng::AudioClipPtr makeWeb() {
    using namespace eng::synth;
    std::vector<float> pluck = tone(330, 0.22f, 0.25f, Wave::Triangle);
    envelope(pluck, 0.005f, 0.08f, 0.25f, 0.1f);
    std::vector<float> stick = noise(0.12f, 0.12f, 33);
    envelope(stick, 0.01f, 0.05f, 0.2f, 0.05f);
    mixInto(pluck, stick, 0.02f);
    return makeClip("Web", std::move(pluck));
}

eng::AudioClipPtr makeBabel() {
    using namespace eng::synth;
    std::vector<float> boom = tone(62, 0.55f, 0.45f, Wave::Sine);
    envelope(boom, 0.004f, 0.18f, 0.35f, 0.3f);
    std::vector<float> air = noise(0.45f, 0.3f, 47);
    envelope(air, 0.002f, 0.12f, 0.25f, 0.25f);
    mixInto(boom, air, 0.0f);
    std::vector<float> knock = tone(110, 0.12f, 0.25f, Wave::Triangle);
    envelope(knock, 0.002f, 0.05f, 0.2f, 0.05f);
    mixInto(boom, knock, 0.0f);
    return makeClip("Babel", std::move(boom));
}

}  // namespace

const AttackSounds& attackSounds() {
    // Built on the first call, then shared: callers get the same clips through a reference that
    // lasts until the process exits.
    static const AttackSounds sounds{makeShot(), makeWeb(), makeBabel()};
    return sounds;
}

}  // namespace content
