#pragma once
#include <functional>

namespace eng {
class World;
}

namespace content {

// Until the two editors are built, each of their scenes is a simple screen with its title and a
// "Play" button that starts the Game scene. Registered under the scene numbers of SceneName; the
// menu registers its own scene (content/menu). quit is no longer used.
void registerPlaceholderScenes(eng::World& world, std::function<void()> quit);

}  // namespace content
