/*
 * Makes the raw sound of the songs: tonal notes, drum hits and a circular echo. A note is a bank
 * of rotating phasors summed into a plain buffer and then shaped by an envelope, while a drum is
 * computed sample by sample from sines and noise straight into the loop. Sounds running past the
 * loop's end continue at its start, and addEcho treats its input as the same kind of circle. The
 * noise source is passed in and advanced, so the order of calls decides the result.
 */
#include "synth/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

// sin(2 pi p) for p in [0, 1), to about a thousandth: a parabola refined once. Songs call it
// for every partial of every sample, where the library sine would dominate the making.
inline float cycleSine(float p) {
    // A quarter turn, p = 0.25, gives x = -0.5 and y = -1, which the refinement leaves alone, so
    // the result is 1. The final sign undoes the half-turn shift from centring p on 0.
    const float x = 2 * p - 1;
    float y = 4 * x * (1 - std::fabs(x));
    y = 0.225f * (y * std::fabs(y) - y) + y;
    return -y;
}

inline void advancePhase(float& phase, float step) {
    phase += step;
    if (phase >= 1) phase -= std::floor(phase);
}

// Per-sample factor of an exponential fall at rate per second.
inline float fallFactor(float perSecond) {
    return std::exp(-perSecond / static_cast<float>(songRate));
}

size_t framesOf(float seconds) {
    // Rounds to the nearest frame; zero, negative and invalid lengths give 0.
    return seconds > 0 ? static_cast<size_t>(seconds * songRate + 0.5f) : 0;
}

constexpr float edgeFade = 0.004f;  // seconds: no voice starts or ends on a step

}  // namespace

// Copies in runs that end at the buffer's end and go on from 0: with 10 samples, 5 values added at
// 8 fill 8 and 9, then 0 to 2. Values longer than the loop wrap repeatedly. The buffer must not be
// empty, because of the modulo.
void LoopBuffer::add(size_t at, const std::vector<float>& values, float gain) {
    const size_t n = samples_.size();
    size_t done = 0;
    for (size_t j = at % n; done < values.size(); j = 0) {
        const size_t run = std::min(values.size() - done, n - j);
        for (size_t k = 0; k < run; ++k)
            samples_[j + k] += gain * values[done + k];
        done += run;
    }
}

float NoiseSource::next() {
    // A xorshift generator: a nonzero state never becomes 0, but a zero state would stay there and
    // return -1 for ever.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

float noteHz(int midi) {
    // Note 69 is 440 Hz and twelve notes double the frequency, so note 57 is 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

void addNote(LoopBuffer& out, size_t frame, float hz, float seconds, float velocity,
             const Instrument& ins, NoiseSource& noise) {
    if (velocity > 0) out.add(frame, renderNote(hz, seconds, ins, noise), velocity);
}

std::vector<float> renderNote(float hz, float seconds, const Instrument& ins, NoiseSource& noise) {
    if (!(hz > 0) || !(seconds > 0) || ins.partials.empty()) return {};
    // The cap cuts the release first: a marimba note held for 1 second would last 1.6 but stops at
    // 1.2, leaving 0.2 seconds of release.
    const float total = std::min(seconds + ins.release, ins.maxSeconds);
    const size_t frames = framesOf(total);
    const size_t gate = std::min(frames, framesOf(seconds));
    // The attack is never shorter than edgeFade, so the oud's 3 ms becomes 4; the minimum of one
    // frame, here and for release, avoids a division by zero.
    const size_t attack = std::max<size_t>(1, framesOf(std::max(ins.attack, edgeFade)));
    const size_t release = std::max<size_t>(1, frames - gate);
    const size_t fade = framesOf(edgeFade);

    // Each partial turns as a phasor multiplied by a fixed rotation (shrunk by its decay) every
    // sample: a few multiplications instead of a sine, which keeps making the songs quick.
    struct Phasor {
        // The angle is kept beside the rotation because the vibrato needs it to work out its small
        // extra turn.
        float re, im, turnRe, turnIm, angle;  // angle: radians per sample
    };
    std::vector<Phasor> phasors;
    const double nyquist = 0.45 * songRate;
    const int copies = ins.detuneCents > 0 ? 2 : 1;
    for (int c = 0; c < copies; ++c) {
        // At 440 Hz, 6 cents either way give about 438.5 and 441.5 Hz, which beat some three times
        // a second.
        const float cents = copies == 2 ? (c == 0 ? -ins.detuneCents : ins.detuneCents) : 0;
        const double detune = std::pow(2.0, cents / 1200.0);
        for (const Partial& p : ins.partials) {
            const double f = hz * p.ratio * detune;
            // Partials near half the sample rate are dropped, as they would fold back as false
            // lower tones; the others keep their levels.
            if (f >= nyquist) continue;
            const double w = 2 * std::numbers::pi * f / songRate;
            const double shrink = std::exp(-p.decay / static_cast<double>(songRate));
            // Copies start apart in phase, or their sum would begin twice as loud.
            const double start = 2 * std::numbers::pi * 0.37 * c;
            const double level = p.level / copies;
            phasors.push_back({static_cast<float>(level * std::cos(start)),
                               static_cast<float>(level * std::sin(start)),
                               static_cast<float>(shrink * std::cos(w)),
                               static_cast<float>(shrink * std::sin(w)), static_cast<float>(w)});
        }
    }

    // The vibrato bends the pitch block by block: each block's rotation is the note's turned a
    // little further, by an angle small enough for its first terms.
    constexpr size_t block = 64;
    float vibPhase = 0;
    // Cycles per block, not per sample, since the vibrato advances once every block.
    const float vibStep = ins.vibratoHz / songRate * block;
    const size_t vibStart = framesOf(ins.vibratoDelay);
    const float vibRamp = static_cast<float>(framesOf(0.25f) + 1);

    std::vector<float> tone(frames, 0.0f);
    // Eight phasors at a time in plain arrays, which the compiler turns by vector.
    constexpr size_t lanes = 8;
    for (size_t first = 0; first < phasors.size(); first += lanes) {
        // Lanes left over in the last batch stay at zero and add nothing to the sum.
        float re[lanes] = {}, im[lanes] = {}, tr[lanes] = {}, ti[lanes] = {}, w[lanes] = {};
        for (size_t k = 0; k < lanes && first + k < phasors.size(); ++k) {
            const Phasor& p = phasors[first + k];
            re[k] = p.re;
            im[k] = p.im;
            tr[k] = p.turnRe;
            ti[k] = p.turnIm;
            w[k] = p.angle;
        }
        // Each batch starts the vibrato again, so all partials of the note bend together.
        vibPhase = 0;
        for (size_t from = 0; from < frames; from += block) {
            float cr[lanes], ci[lanes];
            float bend = 0;
            if (ins.vibratoDepth > 0 && from >= vibStart) {
                const float ramp = std::min(1.0f, static_cast<float>(from - vibStart) / vibRamp);
                // The bend is a fraction of the frequency: the flute's depth of 0.004 is at most
                // 0.4 percent, about 7 cents, reached after a quarter-second ramp.
                bend = ins.vibratoDepth * ramp * cycleSine(vibPhase);
                advancePhase(vibPhase, vibStep);
            }
            for (size_t k = 0; k < lanes; ++k) {
                const float d = w[k] * bend;
                // Uses 1 - d*d/2 for the cosine and d for the sine, then combines this extra turn
                // with the phasor's own rotation. The phasor keeps its state, so the pitch changes
                // without a jump.
                const float dc = 1 - 0.5f * d * d;
                cr[k] = tr[k] * dc - ti[k] * d;
                ci[k] = tr[k] * d + ti[k] * dc;
            }
            const size_t to = std::min(frames, from + block);
            for (size_t i = from; i < to; ++i) {
                float v = 0;
                for (size_t k = 0; k < lanes; ++k) {
                    // The imaginary part is the sine output, read before turning so that the first
                    // sample has the starting phase.
                    v += im[k];
                    // The new real part waits in r because the next line still needs the old one.
                    const float r = re[k] * cr[k] - im[k] * ci[k];
                    im[k] = re[k] * ci[k] + im[k] * cr[k];
                    re[k] = r;
                }
                tone[i] += v;
            }
        }
    }

    float breath = 0;
    for (size_t i = 0; i < frames; ++i) {
        float env = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
        // Multiplies the attack, so a note released before its attack is over falls from the
        // height it had reached.
        if (i >= gate) env *= 1.0f - static_cast<float>(i - gate) / static_cast<float>(release);
        if (frames - i <= fade) env *= static_cast<float>(frames - i) / static_cast<float>(fade);
        float v = tone[i];
        if (ins.breath > 0) {
            // A smoothed noise that follows each new value by 12 percent, which takes off the
            // hiss. Noise is drawn only for instruments with breath.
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
    const float ampFall = fallFactor(drum == Drum::Kick    ? 9
                                     : drum == Drum::Snare ? 20
                                     : drum == Drum::Hat   ? 70
                                     : drum == Drum::Rim   ? 80
                                     : drum == Drum::Tom   ? 8
                                                           : 40);
    // Drives the pitch drop: the kick starts at 48 + 110 = 158 Hz and after 0.1 seconds is near
    // 55, while the tom sinks more slowly from 155 towards 95.
    const float sweepFall = fallFactor(drum == Drum::Kick ? 28 : 12);
    const float toneFall = fallFactor(30);
    const size_t shakeIn = framesOf(0.015f);
    for (size_t i = 0; i < frames; ++i) {
        float v = 0;
        // Drawn on every frame even for drums that ignore it, so the noise used depends on the
        // drum's length alone, not on its velocity.
        const float n = noise.next();
        switch (drum) {
            case Drum::Kick:
                v = cycleSine(phase) * amp;
                advancePhase(phase, (48 + 110 * sweep) / songRate);
                break;
            case Drum::Snare:
                // Here low follows the slow part of the noise, and n - low keeps the bright rest;
                // the shaker does the same with a faster follower.
                low += 0.3f * (n - low);
                v = 0.55f * (n - low) * amp + 0.45f * cycleSine(phase) * tone;
                advancePhase(phase, 185.0f / songRate);
                break;
            case Drum::Hat:
                // The difference between neighbouring samples favours the highest frequencies,
                // which is why last is updated on every frame.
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

void addEcho(std::vector<float>& out, const std::vector<float>& send, size_t delay,
             float feedback) {
    const size_t n = send.size();
    // Leaves out untouched if the sizes differ or the delay is 0 or at least a whole loop, so the
    // wrapped index below stays in range.
    if (n == 0 || out.size() != n || delay == 0 || delay >= n || feedback <= 0) return;
    feedback = std::min(feedback, 0.9f);
    std::vector<float> line = send;
    // The first turn round the loop feeds back every echo but those of the last bars into the
    // first; the second adds those, as far as they are still heard.
    const auto settled = static_cast<size_t>(std::ceil(std::log(1e-4f) / std::log(feedback)));
    const size_t secondTurn = std::min(n, settled * delay);
    float warm = 0;
    for (size_t turn = 0; turn < 2; ++turn) {
        const size_t end = turn == 0 ? n : secondTurn;
        for (size_t i = 0; i < end; ++i) {
            // Reads one delay back round the circle: with 1000 samples and a delay of 300, sample
            // 100 reads 800. Smoothing inside the feedback path makes each repeat duller than the
            // last.
            warm += 0.45f * (line[i >= delay ? i - delay : i + n - delay] - warm);  // darker
            line[i] = send[i] + feedback * warm;
        }
    }
    // The dry signal is already in out, so the send is subtracted and only the echoes are added.
    for (size_t i = 0; i < n; ++i)
        out[i] += line[i] - send[i];
}

}  // namespace synth
