#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace eng::synth {

// Small building blocks for sounds made in code (mono float samples in [-1, 1]).
enum class Wave { Sine, Square, Triangle, Saw };

constexpr int defaultRate = 44100;

// seconds of a wave at frequency hz and amplitude.
std::vector<float> tone(float hz, float seconds, float amplitude = 0.5f, Wave wave = Wave::Sine,
                        int sampleRate = defaultRate);
// White noise from a seeded generator, the same for the same seed.
std::vector<float> noise(float seconds, float amplitude = 0.5f, uint32_t seed = 1,
                         int sampleRate = defaultRate);
// Shapes samples with an attack-decay-sustain-release envelope (times in seconds, sustain level
// 0..1); the release ends at the last sample.
void envelope(std::vector<float>& samples, float attack, float decay, float sustain, float release,
              int sampleRate = defaultRate);
// Adds b into a (a grows to b's length when shorter), starting offset seconds into a.
void mixInto(std::vector<float>& a, const std::vector<float>& b, float offset = 0,
             int sampleRate = defaultRate);
// A mono clip from samples, clamped to [-1, 1].
AudioClipPtr makeClip(std::string name, std::vector<float> samples, int sampleRate = defaultRate);

}  // namespace eng::synth
