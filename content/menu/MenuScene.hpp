#pragma once
#include <functional>
#include <string>

namespace eng {
class World;
}

namespace content {

struct MenuSceneOptions {
    std::function<void()> quit{};
    std::string helpAddress{};  // settings.toml's [help] video_url
    // Opens a web address; "" on success. Empty: the system browser.
    std::function<std::string(const std::string&)> openAddress{};
};

// The main menu, under SceneName::Menu's number: the gallery of saved creatures walking, the
// egg, and the windows, run by a MainMenu.
void registerMenuScene(eng::World& world, MenuSceneOptions options);

}  // namespace content
