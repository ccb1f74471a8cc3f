#pragma once
#include "engine/audio/AudioClip.hpp"

namespace content {

// The stage's short cues, made by the synthesiser and kept for the process (each is made once).
// All stay well below clipping and last under a second, so they never mask each other long.
struct GameSounds {
    eng::AudioClipPtr enemyEat;  // a growl over a wet crunch, where a meat eater bites
    eng::AudioClipPtr click;     // a soft tick for every interface button
    eng::AudioClipPtr win;       // a rising major arpeggio with a bright chord
    eng::AudioClipPtr defeat;    // a falling minor line that ends low
};
const GameSounds& gameSounds();

}  // namespace content
