#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

// The songs are made at a modest rate: their voices are soft and band-limited, and half the
// samples keep start-up quick and memory small.
constexpr int songRate = 22050;

// One sine component of a tonal voice: frequency as a multiple of the note's, level, and how
// fast it dies away (per second; 0 holds while the note is held).
struct Partial {
    float ratio = 1;
    float level = 1;
    float decay = 0;
};

// A tonal instrument: a handful of partials under an attack / release envelope, with optional
// vibrato, a detuned twin for width, and a little breath noise.
struct Instrument {
    std::vector<Partial> partials;
    float attack = 0.005f;  // seconds
    float release = 0.1f;   // seconds after the note is let go
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the frequency
    float vibratoDelay = 0;  // seconds before the vibrato sets in
    float detuneCents = 0;   // a second copy this far above (and the first as far below)
    float breath = 0;        // level of soft noise under the tone
    float maxSeconds = 4;    // no tail outlasts this
};

enum class Drum { Kick, Snare, Hat, Shaker, Rim, Tom };

// A song's samples as a loop: every sound added here wraps past the end to the beginning, so
// the last sample leads into the first as if the song went on.
class LoopBuffer {
public:
    explicit LoopBuffer(size_t frames) : samples_(frames, 0.0f) {}
    size_t size() const { return samples_.size(); }
    void add(size_t at, float value) { samples_[at % samples_.size()] += value; }
    void add(size_t at, const std::vector<float>& values, float gain = 1);
    std::vector<float>& samples() { return samples_; }

private:
    std::vector<float> samples_;
};

// A small deterministic generator for noise and humanising: the same song every time.
struct NoiseSource {
    uint32_t state = 0x9e3779b9u;
    float next();  // uniform in [-1, 1]
};

// A note of hz held for seconds, its release following, at full velocity.
std::vector<float> renderNote(float hz, float seconds, const Instrument& instrument,
                              NoiseSource& noise);
// The same note added at velocity 0..1, starting at frame.
void addNote(LoopBuffer& out, size_t frame, float hz, float seconds, float velocity,
             const Instrument& instrument, NoiseSource& noise);
void addDrum(LoopBuffer& out, size_t frame, Drum drum, float velocity, NoiseSource& noise);

// Adds to out the echoes of send (of the same length): a feedback echo, delay frames long,
// computed around the loop until it settles, so the echoes of the last bars sound over the
// first.
void addEcho(std::vector<float>& out, const std::vector<float>& send, size_t delay, float feedback);

// The frequency of a MIDI note number (69 is A 440 Hz).
float noteHz(int midi);

}  // namespace synth
