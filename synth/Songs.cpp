/*
 * Holds the pieces as data: each function fills a Song with tempo, key, one chord per bar and a
 * list of parts, and the two public functions hand them out. Nothing is rendered here; renderSong
 * reads the patterns later. A pattern's steps per bar are beatsPerBar times stepsPerBeat, so
 * changing either, or the number of chords, means refitting the patterns. The order of the parts
 * matters as well, since they draw in turn on the noise started from the song's seed.
 */
#include "synth/Songs.hpp"

#include <utility>

#include "synth/Instruments.hpp"

namespace synth {

namespace {

namespace ins = instruments;

// Semitones above the tonic for degrees 1 to 7, all within one octave, because degreeSemis adds 12
// for each further octave.
constexpr std::array<int, 7> major{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> minor{0, 2, 3, 5, 7, 8, 10};
// Differs from minor only in its sixth degree, 9 instead of 8, which makes the chord on degree 4
// major: 5, 9, 12 instead of 5, 8, 12.
constexpr std::array<int, 7> dorian{0, 2, 3, 5, 7, 9, 10};

// With the default echo of 0 a part is rendered straight into the mix and feeds no echo.
Part tonal(Role role, Instrument instrument, std::string pattern, int stepsPerBeat, int octave,
           float gain, float echo = 0, float gate = 0.9f) {
    Part p;
    p.role = role;
    p.instrument = std::move(instrument);
    p.pattern = std::move(pattern);
    p.stepsPerBeat = stepsPerBeat;
    p.octave = octave;
    p.gain = gain;
    p.echo = echo;
    p.gate = gate;
    return p;
}

// Octave, gate and instrument keep their defaults, as renderPart uses none of them for drums; a
// drum's length is fixed in addDrum.
Part drums(Drum drum, std::string pattern, int stepsPerBeat, float gain) {
    Part p;
    p.role = Role::Drums;
    p.drum = drum;
    p.pattern = std::move(pattern);
    p.stepsPerBeat = stepsPerBeat;
    p.gain = gain;
    return p;
}

// F major, slow: a harp rocking through the chords under a flute, a soft bass and a shaker.
Song nest() {
    Song s;
    s.name = "Nest";
    s.bpm = 84;
    s.tonic = 65;
    s.scale = major;
    // Twelve bars of 4 beats at 84 bpm make a loop of about 34.3 seconds. The melody spans all 96
    // of its steps, while the other patterns are one bar of 8 steps and repeat under each chord.
    s.chords = {1, 6, 4, 5, 1, 6, 2, 5, 4, 1, 2, 5};
    s.seed = 11;
    // Octaves count from tonic 65, so the harp at -1 starts from note 53 and the soft bass at -2
    // from note 41. The pad's single "x" with seven holds sounds each chord for a whole bar.
    s.parts = {
        tonal(Role::Melody, ins::flute(),
              "5 - - 3 2 - 1 - | 3 - - 1 6, - - - | 4 - 6 - 1' - 6 - | 5 - - - . . . . |"
              "5 - - 3 2 - 1 - | 3 - - 1 6, - 1 - | 2 - 4 - 6 - 4 - | 5 - - - 7, - 2 - |"
              "1' - 6 - 4 - 6 - | 5 - 3 - 1 - 3 - | 4 - - 2 6, - 2 - | 2 - - - - - . .",
              2, 0, 0.55f, 0.3f),
        tonal(Role::Chord, ins::harp(), "0 1 2 3 4 3 2 1", 2, -1, 0.32f, 0.2f),
        tonal(Role::Pad, ins::pad(), "x - - - - - - -", 2, 0, 0.3f),
        tonal(Role::Chord, ins::softBass(), "0 - - - 2 - - -", 2, -2, 0.3f),
        drums(Drum::Shaker, ". o . o . o . o", 2, 0.7f),
        drums(Drum::Kick, "o . . . . . . .", 2, 0.5f),
    };
    return s;
}

// G major, lively: a marimba tune over bell chords, a bouncing bass and a light kit.
Song meadow() {
    Song s;
    s.name = "Meadow";
    s.bpm = 112;
    s.tonic = 67;
    s.scale = major;
    s.chords = {1, 5, 6, 4, 1, 5, 4, 4, 6, 4, 1, 5, 6, 4, 2, 5};
    s.seed = 23;
    // A melody step lasts 0.268 seconds, so every second one comes about 32 ms late; the parts
    // with 4 steps per beat are delayed by only 16 ms, on their own odd steps.
    s.swing = 0.12f;
    // The one-bar patterns have 8 steps at 2 per beat and 16 at 4 per beat. In the snare's 16, the
    // full hits on steps 4 and 12, counted from 0, are beats two and four. The "-" closing the
    // bell pattern follows a rest and so stays silent.
    s.parts = {
        tonal(Role::Melody, ins::marimba(),
              "5 3 5 1' - 7 6 5 | 5 - 2 - 7, - 2 - | 3 - 6 5 3 - 1 - | 4 - 6 - 1' - . . |"
              "5 3 5 1' - 7 6 5 | 2' - 7 - 5 - 7 - | 1' - 6 - 4 - 6 - | 4 - 3 - 2 - . . |"
              "6 - - 1' 3' - 1' - | 1' - 6 - 4 - 6 - | 5 - 3 - 1 - 3 5 | 2' - - 1' 7 - 5 - |"
              "3 - 6 - 1' - 3' - | 4' - 3' - 1' - 6 - | 2' - 1' - 6 - 4 - | 5 - 7 - 2' - - -",
              2, 0, 0.6f, 0.15f),
        tonal(Role::Pad, ins::bell(), ". . x . . x . -", 2, 0, 0.45f, 0, 0.6f),
        tonal(Role::Chord, ins::bass(), "0 - . 0 . 2 . . 0 - . 0 . 3 . 2", 4, -2, 0.35f),
        drums(Drum::Kick, "x . . . . . . . x . x . . . . .", 4, 0.6f),
        drums(Drum::Snare, ". . . . x . . . . . . . x . . o", 4, 0.55f),
        drums(Drum::Hat, "o . x . o . x . o . x . o . x x", 4, 0.45f),
    };
    return s;
}

// D dorian, flowing: glass bells with a long echo over rippling harp and a warm pad.
Song tide() {
    Song s;
    s.name = "Tide";
    s.bpm = 96;
    s.tonic = 62;
    s.scale = dorian;
    // Twelve bars at 96 bpm make exactly 30 seconds. The frequent chord on 4 is where the raised
    // sixth of the dorian scale is heard.
    s.chords = {1, 4, 1, 4, 3, 7, 4, 4, 1, 4, 7, 5};
    s.seed = 37;
    // One and a half beats are 0.94 seconds, or three melody steps, so the repeats fall between
    // the beats as well as on them.
    s.echoBeats = 1.5f;
    s.echoFeedback = 0.4f;
    // The harp's 6 is the root two octaves up, the peak of its second half-bar. The soft bass
    // holds its three notes for 6, 2 and 8 steps, which together fill the 16 of a bar.
    s.parts = {
        tonal(Role::Melody, ins::glass(),
              "5 - - - 3 - 1 - | 2 - 1 - 6, - - - | 5 - 6 - 7 - 5 - | 6 - - - . . . . |"
              "3 - 5 - 7 - 5 - | 7 - 2' - 1' - 7 - | 6 - 4 - 2 - 1 - | 1 - - - . . . . |"
              "1' - 7 - 5 - 3 - | 4 - 6 - 1' - 6 - | 7 - 4 - 2 - 4 - | 5 - - - 2 - 7, -",
              2, 0, 0.5f, 0.35f),
        tonal(Role::Chord, ins::harp(), "0 2 3 4 5 4 3 2 0 2 3 4 6 4 3 2", 4, -1, 0.22f, 0.15f),
        tonal(Role::Pad, ins::pad(), "x - - - - - - -", 2, -1, 0.35f),
        tonal(Role::Chord, ins::softBass(), "0 - - - - - 0 - 2 - - - - - - -", 4, -2, 0.28f),
        drums(Drum::Kick, "x . . . . . x . . . x . . . . .", 4, 0.45f),
        drums(Drum::Rim, ". . . . x . . . . . . . x . . .", 4, 0.5f),
        drums(Drum::Shaker, "o . o o o . o o o . o o o . o o", 4, 0.45f),
    };
    return s;
}

// E minor, steady: a plucked lute over a drone, toms and a shaker in a walking groove.
Song dunes() {
    Song s;
    s.name = "Dunes";
    s.bpm = 100;
    s.tonic = 64;
    s.scale = minor;
    // Chords stay in equal pairs because the drone's pattern covers two bars and takes its chord
    // from the first; an unpaired change would leave it holding the old chord through the second.
    s.chords = {1, 1, 7, 7, 6, 6, 5, 5, 4, 4, 7, 7};
    s.seed = 41;
    // Half a beat at 100 bpm is 0.3 seconds, exactly one melody step, so echoes land on the step
    // grid.
    s.echoBeats = 0.5f;
    // The drone holds 16 steps, 4.8 seconds: gated to 4.32 and with 1.4 of release it lasts 5.72,
    // well inside its maxSeconds of 10.
    s.parts = {
        tonal(Role::Melody, ins::oud(),
              "1 - 3 - 5 4 3 - | 5 - 4 3 2 - 1 - | 7, - 2 - 4 - 2 - | 4 5 4 2 7, - - - |"
              "3 - 1 - 6, - 1 - | 3 4 5 - 6 - 5 - | 5 - 7 - 2' - 7 - | 5 - - - 4 - 2 - |"
              "4 - 6 - 1' - 6 - | 1' 7 6 - 4 - 3 - | 2 - 4 - 7 - 4 - | 2 - 1 - 7, - - -",
              2, 0, 0.75f, 0.2f),
        tonal(Role::Pad, ins::drone(), "x - - - - - - - - - - - - - - -", 2, -1, 0.4f),
        tonal(Role::Chord, ins::bass(), "0 - . 0 . . 2 .", 2, -2, 0.35f),
        drums(Drum::Tom, "x . . o . . x . x . . o . . . .", 4, 0.5f),
        drums(Drum::Rim, ". . . . x . . . . . . . x . . o", 4, 0.5f),
        drums(Drum::Shaker, "o . x . o . x . o . x . o . x .", 4, 0.5f),
    };
    return s;
}

// B flat major, bright: a flute over quick harp arpeggios, a bass and a light four-beat kit.
Song canopy() {
    Song s;
    s.name = "Canopy";
    s.bpm = 124;
    s.tonic = 58;
    s.scale = major;
    // Sixteen bars at 124 bpm last about 31 seconds.
    s.chords = {1, 3, 4, 5, 1, 3, 4, 4, 6, 5, 4, 1, 6, 2, 4, 5};
    s.seed = 53;
    // The flute is written an octave up, from note 70, to stay above the harp, which starts from
    // 58. A harp step is only 0.12 seconds while its release is 1.2, so some ten notes ring at
    // once; its low gain of 0.2 allows for that.
    s.parts = {
        tonal(Role::Melody, ins::flute(),
              "5 - 3 5 1' - 5 - | 7 - 5 - 3 - 5 - | 6 - 4 - 1' - 6 - | 5 - 7 - 2' - - - |"
              "5 - 3 5 1' - 5 - | 7 - 5 - 3 - 2 - | 1 - 4 - 6 - 1' - | 6 - 5 - 4 - . . |"
              "6 - 1' - 3' - 1' - | 2' - 7 - 5 - 7 - | 1' - 6 - 4 - 6 - | 5 - 3 - 1 - - - |"
              "3 - 6 - 1' - 3' - | 2' - 1' - 6 - 4 - | 4 - 6 - 1' - 4' - | 2' - - 1' 7 - - -",
              2, 1, 0.5f, 0.2f),
        tonal(Role::Chord, ins::harp(), "0 1 2 3 2 1 0 1 0 1 2 3 4 3 2 1", 4, 0, 0.2f),
        tonal(Role::Pad, ins::pad(), "x - - - - - - -", 2, 0, 0.22f),
        tonal(Role::Chord, ins::bass(), "0 . 0 . 2 . 0 . 0 . 0 . 3 . 2 .", 4, -2, 0.32f),
        drums(Drum::Kick, "x . . . x . . . x . . . x . . .", 4, 0.5f),
        drums(Drum::Snare, ". . . . x . . . . . . . x . . .", 4, 0.5f),
        drums(Drum::Hat, ". . x . . . x . . . x . . . x o", 4, 0.4f),
    };
    return s;
}

// C minor in three: a music-box waltz of electric piano over pad and an oom-pah bass.
Song glow() {
    Song s;
    s.name = "Glow";
    s.bpm = 88;
    // Three beats at 2 steps each give bars of 6 steps. A pattern of 8 would drift against them
    // and meet the bar line again only after 24 steps, four bars.
    s.beatsPerBar = 3;
    s.tonic = 60;
    s.scale = minor;
    s.chords = {1, 6, 3, 7, 1, 6, 4, 5, 6, 7, 3, 6, 4, 7, 1, 5};
    s.seed = 67;
    // A whole beat, 0.68 seconds, so the echoes repeat on the pulse of the waltz.
    s.echoBeats = 1;
    // The bass plays the root for beat one, then 4 and 5, the third and fifth an octave higher, on
    // beats two and three. The kick marks the first beat and the soft hats the other two.
    s.parts = {
        tonal(Role::Melody, ins::bell(),
              "5 - - 3 1 - | 1' - - 6 3 - | 5 - 7 - 5 - | 4 - 2 - 7, - |"
              "5 - - 3 1 - | 3 - 6 - 1' - | 1' - 6 - 4 - | 5 - 4 - 2 - |"
              "6 - - 1' 3' - | 2' - - 7 4 - | 3' - 2' 1' 7 - | 1' - - - 6 - |"
              "6 - 4 - 1 - | 7 - 2' - 4' - | 3' - 1' - 5 - | 2' - - 7 5 -",
              2, 0, 0.6f, 0.25f),
        tonal(Role::Pad, ins::pad(), "x - - - - -", 2, 0, 0.3f),
        tonal(Role::Chord, ins::softBass(), "0 - 4 . 5 .", 2, -2, 0.3f, 0, 0.7f),
        drums(Drum::Kick, "x . . . . .", 2, 0.4f),
        drums(Drum::Hat, ". . o . o .", 2, 0.45f),
    };
    return s;
}

// A major, bouncy: a hollow reed tune over off-beat bell chords, a skipping bass and a kit.
Song puddle() {
    Song s;
    s.name = "Puddle";
    s.bpm = 132;
    s.tonic = 69;
    s.scale = major;
    s.chords = {1, 4, 1, 5, 1, 4, 5, 5, 6, 4, 1, 5, 2, 4, 5, 5};
    s.seed = 79;
    // The bell's odd steps at 2 per beat fall together with the hat's steps 2, 6, 10 and 14 at 4
    // per beat. This holds only while swing is 0: swing would delay the bell's odd steps but not
    // the hat's even ones.
    s.parts = {
        tonal(Role::Melody, ins::reed(),
              "5 - 3 - 1 3 5 - | 6 - 4 - 1' - 6 - | 5 3 1 3 5 - 1' - | 7 - 5 - 2' - - - |"
              "1' - 5 - 3 5 1' - | 1' - 6 - 4 - 6 - | 5 - 7 - 2' - 7 - | 5 - - - . . . . |"
              "6 - 1' - 3' - 1' - | 4 - 6 - 1' - 6 - | 5 - 3 - 1 - 3 - | 2 - 5 - 7 - 5 - |"
              "2 - 4 - 6 - 4 - | 6 - 1' - 6 - 4 - | 5 - 7 - 2' - 1' - | 7 - - - 5 - - -",
              2, 0, 0.45f, 0.15f, 0.7f),
        tonal(Role::Pad, ins::bell(), ". x . x . x . x", 2, 0, 0.3f, 0, 0.5f),
        tonal(Role::Chord, ins::bass(), "0 . 0 2 . 0 3 .", 2, -2, 0.32f),
        drums(Drum::Kick, "x . . . . . x . x . . . . . . .", 4, 0.55f),
        drums(Drum::Snare, ". . . . x . . . . . . . x . . .", 4, 0.5f),
        drums(Drum::Hat, ". . x . . . x . . . x . . . x .", 4, 0.35f),
    };
    return s;
}

}  // namespace

Song menuSong() {
    return nest();
}

// The songs are built anew at each call and returned in playing order.
std::vector<Song> stageSongs() {
    return {meadow(), tide(), dunes(), canopy(), glow(), puddle()};
}

}  // namespace synth
