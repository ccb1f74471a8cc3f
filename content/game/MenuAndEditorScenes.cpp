/*
 * Registers the scenes around a stage; the body-shape editor's scale factor is worked out here, at
 * registration, not each time that scene opens.
 */
#include "content/game/MenuAndEditorScenes.hpp"

#include <utility>

#include "content/bodyshape/BodyShapeScene.hpp"
#include "content/editor/CreatureEditorScene.hpp"
#include "content/ui/UiScale.hpp"

namespace content {

void registerMenuAndEditorScenes(eng::World& world, MenuSceneOptions menu) {
    registerMenuScene(world, std::move(menu));
    registerBodyShapeEditorScene(world, {uiScaleFactor(uiScale())});
    registerCreatureEditorScene(world);
}

}  // namespace content
