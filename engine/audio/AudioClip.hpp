#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
    // A clip of a known length whose samples are made by render on their first use (from any
    // thread), so a long piece costs nothing in a run that never plays it. Samples beyond
    // frames are cut and missing ones are silence.
    static std::shared_ptr<const AudioClip> deferred(std::string name, size_t frames, int channels,
                                                     int sampleRate,
                                                     std::function<std::vector<float>()> render);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    size_t frames() const { return frames_; }
    float length() const { return static_cast<float>(static_cast<double>(frames()) / sampleRate_); }
    const std::vector<float>& samples() const;

    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

private:
    struct Deferred {
        std::once_flag once;
        std::function<std::vector<float>()> render;
    };

    std::string name_;
    mutable std::vector<float> samples_;
    size_t frames_;
    int channels_;
    int sampleRate_;
    std::unique_ptr<Deferred> deferred_;  // null once made, or for a clip made whole
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
