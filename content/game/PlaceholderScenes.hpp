#pragma once
#include <functional>

namespace eng {
class World;
}

namespace content {

// Until the menu and the body-shape editor are built, each of their scenes is a simple screen
// with its title and a "Play" button that starts the Game scene (the menu's also has "Quit",
// which calls quit). Registered under the scene numbers of SceneName.
void registerPlaceholderScenes(eng::World& world, std::function<void()> quit);

}  // namespace content
