#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

// A sound held in memory as interleaved PCM, mono or stereo. Clips are immutable once made and
// shared by pointer between sources, one-shots and the backend.
class AudioClip {
public:
    // Samples are interleaved frames of channels (1 or 2) values in [-1, 1]. A bad channel count
    // or sample rate, or a sample count that is not a whole number of frames, gives nullptr.
    static std::shared_ptr<const AudioClip> fromFloat(std::string name, std::vector<float> samples,
                                                      int channels, int sampleRate);
    static std::shared_ptr<const AudioClip> fromInt16(std::string name,
                                                      std::span<const int16_t> samples,
                                                      int channels, int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    float length() const { return static_cast<float>(static_cast<double>(frames()) / sampleRate_); }
    const std::vector<float>& samples() const { return samples_; }

    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
