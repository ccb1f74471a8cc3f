/*
 * Makes notes and drum hits as float samples and mixes them into a loop. renderNote builds a whole
 * note in its own vector, which addNote scales by velocity and lays into the LoopBuffer; addDrum
 * computes a hit frame by frame and adds each frame at once. A note running past the loop's end
 * carries on at its start, so the loop repeats without cutting it off. The caller's NoiseSource
 * moves on with every draw, so the order of calls decides which noise a sound gets. addEcho works
 * on finished samples and treats them as a circle too.
 */
#include "content/music/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::music {

namespace {

// sin(2 pi p) for p in [0, 1), to about a thousandth: a parabola refined once. Songs call it
// for every partial of every sample, where the library sine would dominate the making.
inline float cycleSine(float p) {
    // For p = 0.125, x is -0.75 and the parabola gives -0.75; the next step refines that to about
    // -0.708, and the sign flip returns 0.708 against a true 0.7071.
    const float x = 2 * p - 1;
    float y = 4 * x * (1 - std::fabs(x));
    y = 0.225f * (y * std::fabs(y) - y) + y;
    return -y;
}

// Keeps phase in [0, 1), the range cycleSine needs; floor also copes with a step of several whole
// turns.
inline void advancePhase(float& phase, float step) {
    phase += step;
    if (phase >= 1) phase -= std::floor(phase);
}

// Per-sample factor of an exponential fall at rate per second.
inline float fallFactor(float perSecond) {
    return std::exp(-perSecond / static_cast<float>(songRate));
}

// Rounds to the nearest frame. The test comes first because casting a negative float to size_t is
// undefined.
size_t framesOf(float seconds) {
    return seconds > 0 ? static_cast<size_t>(seconds * songRate + 0.5f) : 0;
}

constexpr float edgeFade = 0.004f;  // seconds: no voice starts or ends on a step

}  // namespace

// Mixes on top of what is there, wrapping as often as needed: in a loop of 8 frames, at = 10
// starts at frame 2.
void LoopBuffer::add(size_t at, const std::vector<float>& values, float gain) {
    const size_t n = samples_.size();
    size_t j = at % n;
    for (float v : values) {
        samples_[j] += gain * v;
        if (++j == n) j = 0;
    }
}

// A xorshift generator scaled to the range -1 to 1. The state must not be zero, because the shifts
// would keep it zero and every draw would return -1.
float NoiseSource::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// Equal temperament from note 69 at 440 Hz: 12 steps double the pitch, so 81 gives 880 Hz and 57
// gives 220 Hz.
float noteHz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// A silent note is skipped before rendering, so it draws nothing from noise either.
void addNote(LoopBuffer& out, size_t frame, float hz, float seconds, float velocity,
             const Instrument& ins, NoiseSource& noise) {
    if (velocity > 0) out.add(frame, renderNote(hz, seconds, ins, noise), velocity);
}

std::vector<float> renderNote(float hz, float seconds, const Instrument& ins, NoiseSource& noise) {
    if (!(hz > 0) || !(seconds > 0) || ins.partials.empty()) return {};
    // The note sounds for its length plus the release, cut at maxSeconds: 1 s with a 0.5 s release
    // and a 1.2 s limit leaves 0.2 s to fade. If the limit falls within the held part, gate equals
    // frames and only the short edge fade closes the note.
    const float total = std::min(seconds + ins.release, ins.maxSeconds);
    const size_t frames = framesOf(total);
    const size_t gate = std::min(frames, framesOf(seconds));
    const size_t attack = std::max<size_t>(1, framesOf(std::max(ins.attack, edgeFade)));
    const size_t release = std::max<size_t>(1, frames - gate);
    const size_t fade = framesOf(edgeFade);

    // Each partial turns as a phasor multiplied by a fixed rotation (shrunk by its decay) every
    // sample: a few multiplications instead of a sine, which keeps making the songs quick.
    struct Phasor {
        double re, im, turnRe, turnIm;
        double step;  // cycles per sample, for the vibrato's path
        // Like step, these and phase serve the vibrato path alone; the plain path carries level
        // and phase within re and im.
        float level, fall;
        float phase;
    };
    std::vector<Phasor> phasors;
    // Partials from here up are dropped, a little below half the sample rate, beyond which they
    // would fold back as false pitches.
    const double nyquist = 0.45 * songRate;
    const int copies = ins.detuneCents > 0 ? 2 : 1;
    for (int c = 0; c < copies; ++c) {
        // With detuning there are two copies, one flat and one sharp by the same cents, each at
        // half level; 1200 cents make an octave.
        const float cents = copies == 2 ? (c == 0 ? -ins.detuneCents : ins.detuneCents) : 0;
        const double detune = std::pow(2.0, cents / 1200.0);
        for (const Partial& p : ins.partials) {
            const double f = hz * p.ratio * detune;
            if (f >= nyquist) continue;
            const double w = 2 * std::numbers::pi * f / songRate;
            const double shrink = std::exp(-p.decay / static_cast<double>(songRate));
            // Copies start apart in phase, or their sum would begin twice as loud.
            const double start = 2 * std::numbers::pi * 0.37 * c;
            const double level = p.level / copies;
            phasors.push_back({level * std::cos(start), level * std::sin(start),
                               shrink * std::cos(w), shrink * std::sin(w), f / songRate,
                               static_cast<float>(level), static_cast<float>(shrink),
                               static_cast<float>(0.37 * c)});
        }
    }

    std::vector<float> tone(frames, 0.0f);
    // A phasor's rotation is fixed and cannot bend, so vibrato tracks phase and level separately
    // and scales each step.
    if (ins.vibratoDepth > 0) {
        float vibPhase = 0;
        const float vibStep = ins.vibratoHz / songRate;
        const size_t vibStart = framesOf(ins.vibratoDelay);
        // The vibrato deepens over a quarter of a second once its delay has passed; the added 1
        // keeps the divisor above zero.
        const float vibRamp = static_cast<float>(framesOf(0.25f) + 1);
        for (size_t i = 0; i < frames; ++i) {
            float bend = 1;
            if (i >= vibStart) {
                const float ramp = std::min(1.0f, static_cast<float>(i - vibStart) / vibRamp);
                bend += ins.vibratoDepth * ramp * cycleSine(vibPhase);
                advancePhase(vibPhase, vibStep);
            }
            float v = 0;
            for (Phasor& p : phasors) {
                v += p.level * cycleSine(p.phase);
                advancePhase(p.phase, static_cast<float>(p.step) * bend);
                p.level *= p.fall;
            }
            tone[i] = v;
        }
    } else {
        for (size_t i = 0; i < frames; ++i) {
            double v = 0;
            for (Phasor& p : phasors) {
                v += p.im;
                // The new real part is held in re because the next line still needs the old one.
                const double re = p.re * p.turnRe - p.im * p.turnIm;
                p.im = p.re * p.turnIm + p.im * p.turnRe;
                p.re = re;
            }
            tone[i] = static_cast<float>(v);
        }
    }

    float breath = 0;
    for (size_t i = 0; i < frames; ++i) {
        // Attack, release and edge fade multiply, so they may overlap in a very short note.
        float env = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
        if (i >= gate) env *= 1.0f - static_cast<float>(i - gate) / static_cast<float>(release);
        if (frames - i <= fade) env *= static_cast<float>(frames - i) / static_cast<float>(fade);
        float v = tone[i];
        if (ins.breath > 0) {
            // Smooths the noise by moving 12% of the way to each new draw. It is added before the
            // envelope, so it swells and fades with the tone.
            breath += 0.12f * (noise.next() - breath);
            v += ins.breath * breath;
        }
        tone[i] = env * v;
    }
    return tone;
}

void addDrum(LoopBuffer& out, size_t frame, Drum drum, float velocity, NoiseSource& noise) {
    float seconds = 0.3f;
    switch (drum) {
        case Drum::Kick:
            seconds = 0.32f;
            break;
        case Drum::Snare:
            seconds = 0.22f;
            break;
        case Drum::Hat:
            seconds = 0.05f;
            break;
        case Drum::Shaker:
            seconds = 0.09f;
            break;
        case Drum::Rim:
            seconds = 0.06f;
            break;
        case Drum::Tom:
            seconds = 0.4f;
            break;
    }
    const size_t frames = framesOf(seconds);
    const size_t fade = framesOf(edgeFade);
    float phase = 0, phase2 = 0, amp = 1, sweep = 1, tone = 1, last = 0, low = 0;
    // The figures are decay rates per second: a kick at 9 over 0.32 s falls to about 6%, and the
    // edge fade takes it to silence.
    const float ampFall = fallFactor(drum == Drum::Kick    ? 9
                                     : drum == Drum::Snare ? 20
                                     : drum == Drum::Hat   ? 70
                                     : drum == Drum::Rim   ? 80
                                     : drum == Drum::Tom   ? 8
                                                           : 40);
    const float sweepFall = fallFactor(drum == Drum::Kick ? 28 : 12);
    const float toneFall = fallFactor(30);
    const size_t shakeIn = framesOf(0.015f);
    for (size_t i = 0; i < frames; ++i) {
        float v = 0;
        // Drawn for every drum, even those that do not use it, so a hit moves the shared noise on
        // by its full length in frames.
        const float n = noise.next();
        switch (drum) {
            case Drum::Kick:
                v = cycleSine(phase) * amp;
                // The pitch drops from 158 Hz towards 48 Hz as sweep decays; after 0.1 s it is
                // near 55 Hz.
                advancePhase(phase, (48 + 110 * sweep) / songRate);
                break;
            case Drum::Snare:
                // low follows the slow part of the noise, so n - low keeps the bright part. The
                // drum's body is a 185 Hz tone with its own, quicker decay.
                low += 0.3f * (n - low);
                v = 0.55f * (n - low) * amp + 0.45f * cycleSine(phase) * tone;
                advancePhase(phase, 185.0f / songRate);
                break;
            case Drum::Hat:
                // The difference of neighbouring draws favours high frequencies.
                v = 0.6f * (n - last) * amp;
                break;
            case Drum::Shaker: {
                const float in =
                    i < shakeIn ? static_cast<float>(i) / static_cast<float>(shakeIn) : 1.0f;
                low += 0.5f * (n - low);
                v = 0.45f * (n - low) * in * amp;
                break;
            }
            case Drum::Rim:
                v = (0.5f * cycleSine(phase) + 0.35f * cycleSine(phase2)) * amp;
                advancePhase(phase, 1700.0f / songRate);
                advancePhase(phase2, 820.0f / songRate);
                break;
            case Drum::Tom:
                v = cycleSine(phase) * amp;
                advancePhase(phase, (95 + 60 * sweep) / songRate);
                break;
        }
        last = n;
        amp *= ampFall;
        sweep *= sweepFall;
        tone *= toneFall;
        if (frames - i <= fade) v *= static_cast<float>(frames - i) / static_cast<float>(fade);
        out.add(frame + i, velocity * v);
    }
}

void addEcho(std::vector<float>& samples, size_t delay, float feedback, float level) {
    const size_t n = samples.size();
    // A delay shorter than the loop also keeps the wrapped index below in range.
    if (n == 0 || delay == 0 || delay >= n || feedback <= 0) return;
    // Capped below 1 so that repeated echoes die away instead of building up.
    feedback = std::min(feedback, 0.9f);
    const std::vector<float> dry = samples;
    std::vector<float> line = dry;
    // Two turns round the loop: on the second every echo, also those of the last bars, has
    // been fed back as often as it would be in a song that never ends.
    float warm = 0;
    for (int turn = 0; turn < 2; ++turn) {
        for (size_t i = 0; i < n; ++i) {
            // Reads one delay back round the circle: with n = 1000 and delay = 300, frame 100
            // hears frame 800.
            warm += 0.45f * (line[i >= delay ? i - delay : i + n - delay] -
                             warm);  // each echo a little darker
            line[i] = dry[i] + feedback * warm;
        }
    }
    // Adds the echoes alone, since the dry sound is already in samples.
    for (size_t i = 0; i < n; ++i)
        samples[i] += level * (line[i] - dry[i]);
}

}  // namespace content::music
