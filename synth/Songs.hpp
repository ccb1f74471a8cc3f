#pragma once
#include <vector>

#include "synth/Song.hpp"

namespace synth {

// The calm piece of the menu and both editors.
Song menuSong();
// The stages' playlist, each song its own key, tempo and instruments.
std::vector<Song> stageSongs();

}  // namespace synth
