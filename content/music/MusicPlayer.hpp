#pragma once
#include <future>
#include <vector>

#include "engine/audio/AudioClip.hpp"

class Music;
namespace eng {
class World;
}

namespace content {

// The game's one music player. When none is registered, makes the scene object that carries it
// (a looping source on the music volume, the menu piece, the stages' playlist, the effects'
// sound template and the air bomb's sound), switched on or off as the options say; it survives
// every scene change. When one is registered it is returned as it is.
Music& ensureMusic(eng::World& world);

// The songs, made once for the process; each is rendered when it is first heard, so a run
// without sound renders none.
eng::AudioClipPtr menuMusicClip();
std::shared_future<std::vector<eng::AudioClipPtr>> stageMusicClips();
// Renders the stage songs on a thread of their own (once per process), for runs with sound.
void prepareSongs();

}  // namespace content
