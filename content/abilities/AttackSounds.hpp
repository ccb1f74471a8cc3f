#pragma once
#include "engine/audio/AudioClip.hpp"

namespace content {

// The attack abilities' cues, synthesised once for the process.
struct AttackSounds {
    eng::AudioClipPtr shot;   // a short airy hiss with a falling whistle: spikes leaving
    eng::AudioClipPtr web;    // a soft sticky pluck as a web is laid
    eng::AudioClipPtr babel;  // a deep thump under a burst of air: an air bomb going off
};
const AttackSounds& attackSounds();

}  // namespace content
