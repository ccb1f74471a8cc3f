/*
 * Registers the builder that assembles the editor scene when it is loaded: music, physics layers
 * and general content first, then the controller with the stage, the colour picker and the windows
 * that fill its fields. The controller's object stays inactive while those builders run.
 */
#include "content/editor/CreatureEditorScene.hpp"

#include "content/creature/CreatureTemplates.hpp"
#include "content/editor/EditorSceneParts.hpp"
#include "content/music/MusicPlayer.hpp"
#include "content/physics/LayerTable.hpp"
#include "content/ui/ButtonFocus.hpp"
#include "core/Scene.hpp"
#include "editor/ColorPalette.hpp"
#include "editor/EditorController.hpp"
#include "engine/core/World.hpp"
#include "engine/physics2d/Physics2D.hpp"

namespace content {

void registerCreatureEditorScene(eng::World& world) {
    world.registerScene(static_cast<int>(SceneName::CreatureEditor), [](eng::World& w) {
        Scene::get().current = SceneName::CreatureEditor;
        ensureMusic(w);  // started here directly, the editor has its music too
        if (auto* physics = w.system<eng::Physics2D>()) applyLayerTable(*physics);
        const CreatureContent content = creatureContent(w);
        addGeneral(w, content);

        // The controller starts once everything it points at is in place.
        eng::SceneObject& controllerObject = w.create("EditorController");
        controllerObject.setActive(false);
        auto& editor = controllerObject.addComponent<EditorController>();
        editorScene::buildEditorStage(w, editor);
        // The picker comes before the windows, because they open it from the colour swatches and
        // register its window as a focus scope.
        ColorPalette& palette = editorScene::buildColorPalette(w, editor);
        auto& focus = w.create("ButtonFocus").addComponent<ButtonFocus>();
        editorScene::buildEditorWindows(w, editor, palette, focus);
        controllerObject.setActive(true);
    });
}

}  // namespace content
