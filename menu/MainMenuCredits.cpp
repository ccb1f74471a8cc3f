// The credits' scrolling text, the help page, the canvas fit and quitting.
#include <spdlog/spdlog.h>

#include "engine/core/World.hpp"
#include "engine/platform/WebAddress.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "menu/MainMenu.hpp"

void MainMenu::MoveText() {
    eng::Node* text = creditText.get();
    eng::ui::Scrollbar* bar = scrollbar.get();
    if (!text || !bar) return;
    text->setLocalPosition({0, bar->value() * 1200 + 450, 0});
}

void MainMenu::Help() {
    // The address comes from the settings file: only a web address ever reaches the browser.
    if (!eng::isWebAddress(helpAddress)) {
        spdlog::warn("menu: the help address '{}' is not a web address", helpAddress);
        Communique("The help page is not available.");
        return;
    }
    const std::string failed =
        openAddress ? openAddress(helpAddress) : eng::openWebAddress(helpAddress);
    if (!failed.empty()) {
        spdlog::warn("menu: cannot open the help page: {}", failed);
        Communique("The help page could not be opened.");
    }
}

void MainMenu::Quit() {
    if (quit) quit();
}

void MainMenu::SetCanvasResolution() {
    eng::Camera* camera = eng::Camera::main();
    eng::ui::Canvas* scaler = canvasScaler.get();
    if (!camera || !scaler) return;
    if ((1.777778f - camera->aspect()) * 338.96209f < 1) scaler->matchWidthOrHeight = 1;
}
