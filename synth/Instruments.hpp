#pragma once
#include "synth/Synth.hpp"

// The instruments the songs are played on, each a few partials and an envelope.
namespace synth::instruments {

Instrument harp();      // a bright pluck that rings and fades
Instrument oud();       // a drier, nasal pluck with a quick fall
Instrument marimba();   // a wooden strike: the fundamental with its fourth-octave partial
Instrument bell();      // a soft electric piano: a round tone over a short tine
Instrument glass();     // a high, clear bell with slightly stretched partials
Instrument flute();     // a breathy sine lead with a vibrato that comes in late
Instrument pad();       // a slow, warm, detuned chord bed
Instrument drone();     // a very slow, dark pad for held chords
Instrument reed();      // a soft hollow lead of odd partials, bright but never harsh
Instrument bass();      // a round plucked bass
Instrument softBass();  // a rounder, longer bass for calm pieces

}  // namespace synth::instruments
