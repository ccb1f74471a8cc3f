#pragma once
#include "content/menu/MenuScene.hpp"

namespace eng {
class World;
}

namespace content {

// The three scenes around a stage: the menu, the body-shape editor and the creature editor,
// each under its SceneName number. The body-shape editor is sized by the [ui] scale setting.
void registerMenuAndEditorScenes(eng::World& world, MenuSceneOptions menu = {});

}  // namespace content
