/*
 * Covers a stage whose map failed to build with a panel that names the map and the reason. Showing
 * it stops the game through shared state, Info and the time scale, and each of its two buttons
 * puts that state back before loading another scene.
 */
#include "content/game/MapErrorScreen.hpp"

#include "content/game/GameHud.hpp"
#include "content/ui/CanvasFit.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiScale.hpp"
#include "content/ui/UiShapes.hpp"
#include "core/Info.hpp"
#include "core/Scene.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace content {

void showMapError(eng::World& world, const std::string& mapName, const MapTextError& error) {
    Info::get().gameOver = true;
    world.time().timeScale = 0;
    eng::SceneObject& root = world.create("Map error");
    auto& canvas = root.addComponent<eng::ui::Canvas>();
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = 800;
    root.addComponent<CanvasFit>();
    uiNode(root, "Dim", {0, 0}, {4000, 3000})
        .addComponent<eng::ui::Image>(nullptr, eng::Color{0.02f, 0.03f, 0.06f, 0.8f});
    eng::SceneObject& panel = roundedPanel(root, "Panel", {0, 0}, {1300, 640});
    label(panel, "Title", {0, 220}, {1200, 100}, "This map could not be built", 66);
    label(panel, "Name", {0, 120}, {1200, 70}, mapName, 40, palette::softText);
    label(panel, "Reason", {0, 0}, {1160, 160}, error.Describe(), 36, palette::softText);
    // Makes the click handler for one destination. The flags and the time scale are reset before
    // Scene::Load, or the next scene could begin stopped. The world is looked up at the click, not
    // captured, and may be absent.
    auto leave = [](SceneName to) {
        return [to] {
            playClick();
            Info::get().gameOver = false;
            Info::get().pause = false;
            if (eng::World* w = eng::World::current()) w->time().timeScale = 1;
            Scene::Load(to);
        };
    };
    textButton(panel, "Menu", {-200, -210}, {360, 120}, "Main menu")
        .addListener(leave(SceneName::Menu));
    textButton(panel, "Editor", {200, -210}, {360, 120}, "Editor",
               eng::Color{0.4f, 0.45f, 0.55f, 1})
        .addListener(leave(SceneName::CreatureEditor));
    applyUiScale(root);
}

}  // namespace content
