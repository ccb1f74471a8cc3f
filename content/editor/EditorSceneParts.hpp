#pragma once
// The pieces the CreatureEditor scene is built from; each fills the controller's scene fields
// it owns.
#include <string>
#include <vector>

#include "engine/core/Core.hpp"

class ColorPalette;
class EditorController;

namespace content {

class ButtonFocus;

namespace editorScene {

// World layout: an orthographic camera at the origin looking along +z shows 2 × viewHeight world
// units; the body stands at bodyAt, in the right half (right of x = 0).
inline constexpr float viewHeight = 4.2f;
inline constexpr float bodyScale = 1.6f;  // record units are 1.6 times the play body's

// Camera, light, backdrop and the stand; the body with its skin, collision mesh and the placed
// parts' container (controller: body, renderer, improvementContainer, textures). The catalogue's
// body-part templates are replaced, for this scene, by copies turned to face the camera.
void buildEditorStage(eng::World& world, EditorController& editor);

// The body-part window and the appearance window on the left half, the points, the ability
// slots, the messages, the upgrade window, Finish, undo and redo; the focus's scopes.
void buildEditorWindows(eng::World& world, EditorController& editor, ColorPalette& palette,
                        ButtonFocus& focus);

// The colour picker on a canvas of its own, hidden.
ColorPalette& buildColorPalette(eng::World& world, EditorController& editor);

// The catalogue's keys by category of the body-part window, in order.
struct Category {
    std::string name;
    std::vector<std::string> keys;
};
const std::vector<Category>& categories();

}  // namespace editorScene
}  // namespace content
