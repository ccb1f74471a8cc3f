/*
 * Makes mono sample buffers in code: a wave or noise fills a buffer, an envelope shapes it in
 * place, and buffers can be summed before makeClip turns the result into a clip. Times become
 * sample counts through one helper, so the same sample rate must be passed at each step. Sums may
 * leave [-1, 1] until the clip is made.
 */
#include "engine/audio/AudioSynth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace eng::synth {
namespace {

size_t sampleCount(float seconds, int sampleRate) {
    // Written as a negated test so that NaN also gives 0 samples.
    if (!(seconds > 0) || sampleRate <= 0) return 0;
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

}  // namespace

std::vector<float> tone(float hz, float seconds, float amplitude, Wave wave, int sampleRate) {
    std::vector<float> out(sampleCount(seconds, sampleRate));
    double phase = 0;  // in cycles
    const double step = static_cast<double>(hz) / sampleRate;
    for (float& s : out) {
        // The fraction of the current cycle, in [0, 1) even when a negative hz makes the phase
        // fall.
        const double p = phase - std::floor(phase);
        double v = 0;
        switch (wave) {
            case Wave::Sine:
                v = std::sin(2 * std::numbers::pi * p);
                break;
            case Wave::Square:
                v = p < 0.5 ? 1 : -1;
                break;
            case Wave::Triangle:
                // Starts at the bottom: p = 0 gives -1, 0.25 gives 0 and 0.5 gives the peak of 1.
                v = 1 - 4 * std::fabs(p - 0.5);
                break;
            case Wave::Saw:
                v = 2 * p - 1;
                break;
        }
        s = static_cast<float>(v) * amplitude;
        phase += step;
    }
    return out;
}

std::vector<float> noise(float seconds, float amplitude, uint32_t seed, int sampleRate) {
    std::vector<float> out(sampleCount(seconds, sampleRate));
    std::minstd_rand gen(seed ? seed : 1);  // a fixed algorithm: the same sound everywhere
    for (float& s : out) {
        const double u = static_cast<double>(gen() - gen.min()) / (gen.max() - gen.min());
        s = static_cast<float>(u * 2 - 1) * amplitude;
    }
    return out;
}

void envelope(std::vector<float>& samples, float attack, float decay, float sustain, float release,
              int sampleRate) {
    const size_t n = samples.size();
    // Each stage gets only what the earlier ones left. With 100 samples, an attack of 80, a decay
    // of 40 and a release of 30 become 80, 20 and 0.
    const size_t a = std::min(n, sampleCount(attack, sampleRate));
    const size_t d = std::min(n - a, sampleCount(decay, sampleRate));
    const size_t r = std::min(n - a - d, sampleCount(release, sampleRate));
    const size_t releaseStart = n - r;
    sustain = std::clamp(sustain, 0.0f, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        float g;
        if (i < a) {
            g = static_cast<float>(i) / static_cast<float>(a);
        } else if (i < a + d) {
            g = 1 - (1 - sustain) * static_cast<float>(i - a) / static_cast<float>(d);
        } else {
            g = sustain;
        }
        if (i >= releaseStart && r > 0) {
            // The + 1 brings the last sample to exactly 0: a release of 4 samples scales by 0.75,
            // 0.5, 0.25 and 0.
            g *= 1 - static_cast<float>(i - releaseStart + 1) / static_cast<float>(r);
        }
        samples[i] *= g;
    }
}

void mixInto(std::vector<float>& a, const std::vector<float>& b, float offset, int sampleRate) {
    const size_t start = sampleCount(offset, sampleRate);
    // When b starts beyond a's end, the gap is filled with silence.
    if (a.size() < start + b.size()) a.resize(start + b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); ++i)
        a[start + i] += b[i];
}

AudioClipPtr makeClip(std::string name, std::vector<float> samples, int sampleRate) {
    return AudioClip::fromFloat(std::move(name), std::move(samples), 1, sampleRate);
}

}  // namespace eng::synth
