#pragma once
#include "engine/audio/AudioClip.hpp"

namespace content {

// A short, soft crunch for a bite: a thump under a quick burst of noise, well below clipping.
eng::AudioClipPtr biteSound();

}  // namespace content
