#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "synth/Synth.hpp"

namespace synth {

// How a part reads its pattern. Patterns are steps separated by spaces ('|' marks bars for the
// eye only); "-" holds the previous note one step longer and "." is a rest. A pattern shorter
// than the song repeats.
enum class Role {
    Melody,  // steps are scale degrees 1-7, "'" an octave up, "," down, "#"/"b" a semitone
    Chord,   // steps are chord tones: 0 root, 1 third, 2 fifth, 3 the root an octave up, ...
    Pad,     // "x" sounds the bar's whole chord, voiced close around the part's octave
    Drums,   // "x" a hit, "o" a soft one
};

struct Part {
    Role role = Role::Melody;
    Instrument instrument;  // tonal roles
    Drum drum = Drum::Kick;
    std::string pattern;
    int stepsPerBeat = 2;
    int octave = 0;  // octaves from the song's tonic
    float gain = 1;
    float echo = 0;     // how much of it feeds the echo
    float gate = 0.9f;  // how much of its written length a note is held
};

struct Song {
    std::string name;
    float bpm = 100;
    int beatsPerBar = 4;
    int tonic = 60;                                  // MIDI note of degree 1
    std::array<int, 7> scale{0, 2, 4, 5, 7, 9, 11};  // semitones of degrees 1-7
    std::vector<int> chords;                         // the root degree (1-7) of each bar
    std::vector<Part> parts;
    float swing = 0;  // delays every second step by this fraction of a step
    float echoBeats = 0.75f;
    float echoFeedback = 0.3f;
    uint32_t seed = 1;
};

// The song's one loop, mono at songRate, levelled to the same loudness as every other song and
// well below clipping, with no offset, and seamless from its end to its start.
std::vector<float> renderSong(const Song& song);
eng::AudioClipPtr makeSongClip(const Song& song);
// One part of the song as it goes into the mix, before levelling: for weighing the parts.
std::vector<float> renderPartAlone(const Song& song, size_t part);

// Seconds of one loop.
double songSeconds(const Song& song);

}  // namespace synth
