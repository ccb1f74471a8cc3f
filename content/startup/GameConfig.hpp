#pragma once
#include "engine/app/AppConfig.hpp"

namespace content {

// The App configuration with the game's names: window title "Hatchling", folders and log named
// "hatchling", and the store id the game's files have always carried. Flags fill in the rest.
eng::AppConfig gameConfig();

}  // namespace content
