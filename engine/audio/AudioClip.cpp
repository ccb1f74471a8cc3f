/*
 * Builds audio clips either from samples given up front or from a function run on first use. The
 * factories check channels, rate and, where samples exist, whole frames, and return null on a bad
 * shape. A deferred clip knows its frame count from the start, and samples() fills the data in
 * once under a once_flag.
 */
#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr int maxSampleRate = 384000;

void makeSafe(std::vector<float>& samples) {
    // Out-of-range or broken samples would be painful or undefined on the device.
    for (float& s : samples)
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

bool validShape(size_t count, int channels, int sampleRate) {
    return (channels == 1 || channels == 2) && sampleRate > 0 && sampleRate <= maxSampleRate &&
           count % static_cast<size_t>(channels) == 0;
}

}  // namespace

// Does no checking itself, as the factories do that first; the channels test only keeps the
// division from hitting zero.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frames_(channels > 0 ? samples_.size() / static_cast<size_t>(channels) : 0),
      channels_(channels),
      sampleRate_(sampleRate) {}

const std::vector<float>& AudioClip::samples() const {
    // deferred_ stays set after rendering, so later calls still pass through call_once, which then
    // does nothing. Threads arriving during the render wait for it, and a render that throws
    // leaves the flag unset for another try.
    if (deferred_) {
        std::call_once(deferred_->once, [this] {
            std::vector<float> made = deferred_->render();
            // Holds the data to the promised length: 100 stereo frames give exactly 200 values.
            made.resize(frames_ * static_cast<size_t>(channels_), 0.0f);
            makeSafe(made);
            samples_ = std::move(made);
            deferred_->render = nullptr;  // lets go of what it was made from
        });
    }
    return samples_;
}

std::shared_ptr<const AudioClip> AudioClip::deferred(std::string name, size_t frames, int channels,
                                                     int sampleRate,
                                                     std::function<std::vector<float>()> render) {
    // No samples exist yet, so a count of 0 passes the whole-frame test and only channels and rate
    // matter.
    if (!validShape(0, channels, sampleRate) || !render) return nullptr;
    auto clip =
        std::make_shared<AudioClip>(std::move(name), std::vector<float>{}, channels, sampleRate);
    // The constructor worked out 0 frames from the empty vector.
    clip->frames_ = frames;
    clip->deferred_ = std::make_unique<Deferred>();
    clip->deferred_->render = std::move(render);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::fromFloat(std::string name, std::vector<float> samples,
                                                      int channels, int sampleRate) {
    if (!validShape(samples.size(), channels, sampleRate)) return nullptr;
    makeSafe(samples);
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels,
                                             sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::fromInt16(std::string name,
                                                      std::span<const int16_t> samples,
                                                      int channels, int sampleRate) {
    if (!validShape(samples.size(), channels, sampleRate)) return nullptr;
    std::vector<float> f(samples.size());
    // Dividing by 32768 maps -32768 to -1 and 32767 to just under 1, so makeSafe is not needed.
    std::transform(samples.begin(), samples.end(), f.begin(),
                   [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return std::make_shared<const AudioClip>(std::move(name), std::move(f), channels, sampleRate);
}

}  // namespace eng
