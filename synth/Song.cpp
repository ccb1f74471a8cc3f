/*
 * Turns a song's text patterns into one loop of samples. Each part's pattern is parsed into steps,
 * and each sounding step is placed by its index, pitched from the scale or the bar's chord, and
 * mixed into a buffer that wraps at its end. Parts with echo also feed one shared echo, and the
 * finished sum is centred and scaled last. One noise source runs through the parts in order, so
 * changing a part can alter the noise of those after it.
 */
#include "synth/Song.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <utility>

namespace synth {

namespace {

constexpr float targetRms = 0.15f;
constexpr float peakLimit = 0.8f;  // about 2 dB under full scale

struct Step {
    enum class Kind { Sound, Hold, Rest } kind = Kind::Rest;
    int value = 0;  // melody: semitones from the tonic; chord: tone index; drums: 1 or 0 (soft)
};

// A melody step such as "5", "3'", "#4" or "6,,"; anything else is a rest, so a slip in a
// pattern costs a note, never the song.
Step melodyStep(const std::string& t, const std::array<int, 7>& scale) {
    size_t i = 0;
    int shift = 0;
    if (i < t.size() && (t[i] == '#' || t[i] == 'b')) shift = t[i++] == '#' ? 1 : -1;
    if (i >= t.size() || t[i] < '1' || t[i] > '7') return {};
    // In the major scale "#4" gives 5 + 1 = 6 semitones and "6,," gives 9 - 24 = -15.
    int semis = scale[static_cast<size_t>(t[i++] - '1')] + shift;
    for (; i < t.size(); ++i) {
        if (t[i] == '\'')
            semis += 12;
        else if (t[i] == ',')
            semis -= 12;
        else
            return {};
    }
    return {Step::Kind::Sound, semis};
}

std::vector<Step> parseSteps(const Part& part, const std::array<int, 7>& scale) {
    std::vector<Step> steps;
    std::istringstream in(part.pattern);
    std::string t;
    while (in >> t) {
        // A lone bar mark takes no step, so it cannot shift what follows; renderPart counts the
        // bars itself.
        if (t == "|") continue;
        if (t == "-") {
            steps.push_back({Step::Kind::Hold, 0});
        } else if (t == ".") {
            steps.push_back({});
        } else if (part.role == Role::Melody) {
            steps.push_back(melodyStep(t, scale));
        } else if (part.role == Role::Drums || part.role == Role::Pad) {
            // A soft "o" is still a sound: its value of 0 only picks the lower loudness in
            // renderPart.
            if (t == "x" || t == "o")
                steps.push_back({Step::Kind::Sound, t == "x" ? 1 : 0});
            else
                steps.push_back({});
        } else if (t.size() == 1 && t[0] >= '0' && t[0] <= '9') {
            // A single digit is the limit: 9 is the root three octaves up, while "10" becomes a
            // rest.
            steps.push_back({Step::Kind::Sound, t[0] - '0'});
        } else {
            steps.push_back({});
        }
    }
    return steps;
}

// Semitones from the tonic of a degree counted from 0, which may run past the octave.
int degreeSemis(const std::array<int, 7>& scale, int degree) {
    // Rounds down for negative degrees too, which keeps the index within 0 to 6: degree -1 gives
    // octave -1 and index 6, degree 8 gives octave 1 and index 1.
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return scale[static_cast<size_t>(degree - 7 * octave)] + 12 * octave;
}

// Chord tone index of the triad on root degree (0-based): 0 root, 1 third, 2 fifth, 3 root
// an octave up and so on.
int chordToneSemis(const std::array<int, 7>& scale, int root, int index) {
    // For the chord on degree 5 in major, root is 4, so index 2 reaches degree 8: 2 + 12 = 14
    // semitones above the tonic.
    return degreeSemis(scale, root + 2 * (index % 3)) + 12 * (index / 3);
}

// A part plays the same few notes over and over (an arpeggio, a pad's chords): each is made
// once and added at every velocity it is played with.
class NoteCache {
public:
    // Only references are kept, so the instrument and the noise source must outlive the cache.
    NoteCache(const Instrument& instrument, NoiseSource& noise)
        : instrument_(instrument), noise_(noise) {}
    void add(LoopBuffer& out, size_t frame, int midi, float seconds, float velocity) {
        // Lengths are compared in whole frames, so tiny float differences do not make a second
        // copy of a note.
        const auto key = std::make_pair(midi, std::lround(seconds * songRate));
        auto it = notes_.find(key);
        if (it == notes_.end())
            it = notes_.emplace(key, renderNote(noteHz(midi), seconds, instrument_, noise_)).first;
        // The note is made even when it is not added, so a part with a gain of 0 draws as much
        // noise as an audible one and leaves later parts unchanged.
        if (velocity > 0) out.add(frame, it->second, velocity);
    }

private:
    const Instrument& instrument_;
    NoiseSource& noise_;
    std::map<std::pair<int, long>, std::vector<float>> notes_;
};

void renderPart(const Song& song, const Part& part, LoopBuffer& out, NoiseSource& noise) {
    const std::vector<Step> steps = parseSteps(part, song.scale);
    if (steps.empty() || song.chords.empty() || part.stepsPerBeat <= 0) return;
    const int stepsPerBar = song.beatsPerBar * part.stepsPerBeat;
    const int total = static_cast<int>(song.chords.size()) * stepsPerBar;
    // Taken from the buffer's size, not the tempo, so the steps fill the loop exactly and rounding
    // never adds up over the song.
    const double stepFrames = static_cast<double>(out.size()) / total;
    const double stepSeconds = stepFrames / songRate;
    const int base = song.tonic + 12 * part.octave;
    // The pattern repeats by its own length, not bar by bar: 16 steps against bars of 8 span two
    // bars.
    const auto at = [&](int s) { return steps[static_cast<size_t>(s) % steps.size()]; };
    NoteCache notes(part.instrument, noise);

    for (int s = 0; s < total; ++s) {
        const Step step = at(s);
        if (step.kind != Step::Kind::Sound) continue;
        int length = 1;
        // A hold may run over the pattern's repeat but stops at the end of the loop. One that
        // follows a rest, or opens the song, has no note to lengthen and is skipped above.
        while (s + length < total && at(s + length).kind == Step::Kind::Hold)
            ++length;
        double startFrame = s * stepFrames;
        // The delay is a fraction of this part's own step, so at the same swing a part with 4
        // steps per beat is delayed half as long as one with 2.
        if (s % 2 == 1) startFrame += song.swing * stepFrames;
        const auto frame = static_cast<size_t>(std::lround(startFrame));
        const float seconds = static_cast<float>(length * stepSeconds) * part.gate;
        // Varies the loudness by up to 8 percent either way, so repeated notes are not identical.
        const float human = 1.0f + 0.08f * noise.next();
        // The chord is the one of the bar where the note starts; a note held over a bar line keeps
        // it.
        const int root = song.chords[static_cast<size_t>(s / stepsPerBar)] - 1;

        switch (part.role) {
            case Role::Drums:
                addDrum(out, frame, part.drum, part.gain * human * (step.value ? 1.0f : 0.55f),
                        noise);
                break;
            case Role::Melody:
                notes.add(out, frame, base + step.value, seconds, part.gain * human);
                break;
            case Role::Chord:
                notes.add(out, frame, base + chordToneSemis(song.scale, root, step.value), seconds,
                          part.gain * human);
                break;
            case Role::Pad: {
                // Each tone in the octave from a fourth under the part's tonic: close voicing,
                // so changing chords move by small steps.
                const int low = base - 5;
                // Shared among three tones, so a chord is about as loud as a single note of the
                // same gain.
                const float velocity = part.gain * human * (step.value ? 1.0f : 0.6f) / 3;
                for (int i = 0; i < 3; ++i) {
                    const int pitch = song.tonic + chordToneSemis(song.scale, root, i);
                    // The second modulo keeps the remainder positive for pitches under low. With
                    // tonic 65 and octave 0, low is 60: the chord on 1 (65, 69, 72) becomes 65,
                    // 69, 60, and the chord on 5 (72, 76, 79) becomes 60, 64, 67.
                    const int lifted = low + ((pitch - low) % 12 + 12) % 12;
                    notes.add(out, frame, lifted, seconds, velocity);
                }
                break;
            }
        }
    }
}

size_t echoFrames(const Song& song) {
    return static_cast<size_t>(std::lround(song.echoBeats * 60.0 / song.bpm * songRate));
}

}  // namespace

double songSeconds(const Song& song) {
    // Written as a negation so that a tempo that is not a number also gives 0, which the renderers
    // answer with an empty result.
    if (!(song.bpm > 0)) return 0;
    return static_cast<double>(song.chords.size()) * song.beatsPerBar * 60.0 / song.bpm;
}

std::vector<float> renderSong(const Song& song) {
    const auto frames = static_cast<size_t>(std::lround(songSeconds(song) * songRate));
    if (frames == 0) return {};
    LoopBuffer mix(frames);
    std::vector<float> send;  // what feeds the echo
    // A state of 0 would stay 0 for ever in NoiseSource::next, so a zero seed becomes 1.
    NoiseSource noise{song.seed ? song.seed : 1};
    for (const Part& part : song.parts) {
        if (part.echo <= 0) {
            renderPart(song, part, mix, noise);
            continue;
        }
        // An echoing part needs a buffer of its own, because it enters the mix at full level and
        // the send scaled by its echo.
        LoopBuffer voice(frames);
        renderPart(song, part, voice, noise);
        if (send.empty()) send.assign(frames, 0.0f);
        const std::vector<float>& v = voice.samples();
        std::vector<float>& m = mix.samples();
        for (size_t i = 0; i < frames; ++i) {
            m[i] += v[i];
            send[i] += part.echo * v[i];
        }
    }
    if (!send.empty()) addEcho(mix.samples(), send, echoFrames(song), song.echoFeedback);
    std::vector<float> out = std::move(mix.samples());

    double sum = 0;
    for (float v : out)
        sum += v;
    // The offset goes before measuring, as it would count towards both rms and peak and so falsify
    // the gain.
    const auto mean = static_cast<float>(sum / static_cast<double>(frames));
    double squares = 0;
    float peak = 0;
    for (float& v : out) {
        v -= mean;
        squares += static_cast<double>(v) * v;
        peak = std::max(peak, std::fabs(v));
    }
    const auto rms = static_cast<float>(std::sqrt(squares / static_cast<double>(frames)));
    if (rms > 0 && peak > 0) {
        // The smaller gain wins. An rms of 0.1 with a peak of 0.5 allows 1.5 and 1.6, so the song
        // reaches the target; with a peak of 0.6 the limit allows only 1.33 and the song stays
        // quieter.
        const float gain = std::min(targetRms / rms, peakLimit / peak);
        for (float& v : out)
            v *= gain;
    }
    return out;
}

std::vector<float> renderPartAlone(const Song& song, size_t part) {
    const auto frames = static_cast<size_t>(std::lround(songSeconds(song) * songRate));
    if (frames == 0 || part >= song.parts.size()) return {};
    // The noise starts afresh from the seed, so a later part gets other random values here than in
    // the full mix.
    NoiseSource noise{song.seed ? song.seed : 1};
    LoopBuffer voice(frames);
    renderPart(song, song.parts[part], voice, noise);
    std::vector<float> out = voice.samples();
    if (const float echo = song.parts[part].echo; echo > 0) {
        std::vector<float> send = out;
        for (float& v : send)
            v *= echo;
        addEcho(out, send, echoFrames(song), song.echoFeedback);
    }
    return out;
}

eng::AudioClipPtr makeSongClip(const Song& song) {
    // Rendered when first heard: a run without sound never pays for its songs.
    const auto frames = static_cast<size_t>(std::lround(songSeconds(song) * songRate));
    // The length is announced before rendering, so it must come from the same expression as in
    // renderSong. The song is captured by value and outlives the caller's.
    return eng::AudioClip::deferred(song.name, frames, 1, songRate,
                                    [song] { return renderSong(song); });
}

}  // namespace synth
