/*
 * Clears scene-bound statics by hand, since they outlive the scene's objects.
 */
#include "core/SceneReset.hpp"

#include "core/Info.hpp"
#include "core/Library.hpp"

// Library::music is left alone because Music::awake uses it to detect a second player.
void SceneReset::ResetSceneState() {
    Info::canvas.reset();
    Info::emptyTransform.reset();
    Info::pause = false;
    Info::gameOver = false;
    Library::controller.reset();
    Library::player.reset();
    Library::ui.reset();
    Library::creatureController.reset();
}
