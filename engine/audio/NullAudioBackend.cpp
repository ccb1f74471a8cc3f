#include "engine/audio/AudioBackend.hpp"

namespace eng {
namespace {

// Silence. Voices' clocks are kept by the Audio system, so nothing needs tracking here.
class NullAudioBackend : public AudioBackend {
public:
    std::string name() const override { return "null"; }
    int start(const AudioClipPtr&, bool, float) override { return 0; }
    void stop(int) override {}
    void setVolume(int, float) override {}
    void pauseAll() override {}
    void resumeAll() override {}
};

}  // namespace

std::unique_ptr<AudioBackend> makeNullAudioBackend() {
    return std::make_unique<NullAudioBackend>();
}

}  // namespace eng
