#pragma once
#include <functional>

namespace eng {
class World;
}

namespace content {

// Until the creature editor is built, its scene is a simple screen with its title and a "Play"
// button that starts the Game scene. The menu and the body-shape editor register their own
// scenes. quit is no longer used.
void registerPlaceholderScenes(eng::World& world, std::function<void()> quit);

}  // namespace content
