/*
 * Clears the Info and Library entries tied to one scene; a new per-scene field needs its own line
 * here.
 */
#include "core/SceneReset.hpp"

#include "core/Info.hpp"
#include "core/Library.hpp"

void SceneReset::ResetSceneState() {
    Info& info = Info::get();
    info.canvas.reset();
    info.emptyTransform.reset();
    info.pause = false;
    info.gameOver = false;
    Library& library = Library::get();
    library.controller.reset();
    library.player.reset();
    library.ui.reset();
    library.creatureController.reset();
}
