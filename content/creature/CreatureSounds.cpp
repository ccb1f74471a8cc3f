/*
 * Mixes the bite from three enveloped layers in one buffer: the thump is the base, and the crunch
 * and the snap are added at 0.01 and 0.07.
 */
#include "content/creature/CreatureSounds.hpp"

#include <utility>

#include "engine/audio/AudioSynth.hpp"

namespace content {

eng::AudioClipPtr biteSound() {
    using namespace eng::synth;
    std::vector<float> thump = tone(140, 0.12f, 0.35f, Wave::Triangle);
    envelope(thump, 0.004f, 0.05f, 0.3f, 0.06f);
    std::vector<float> crunch = noise(0.07f, 0.25f, 9);
    envelope(crunch, 0.002f, 0.03f, 0.2f, 0.03f);
    mixInto(thump, crunch, 0.01f);
    std::vector<float> snap = noise(0.04f, 0.18f, 4);
    envelope(snap, 0.001f, 0.02f, 0.1f, 0.015f);
    mixInto(thump, snap, 0.07f);
    // The move may empty thump, so it has to come last.
    return makeClip("Bite", std::move(thump));
}

}  // namespace content
