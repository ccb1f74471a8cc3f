#pragma once
#include "engine/core/System.hpp"

// The one place where the session's state that belongs to a scene is cleared: whenever a scene's
// objects are gone and before the next scene is built, the HUD canvas, the scratch node, the
// pause and game-over flags and the Game scene's entries of Library are reset, so nothing of a
// left scene is seen by the next one. What lives for the whole session stays: the published
// templates, the music player, the advertising wrapper, the data folder, the options, the
// enemies' stage values (each stage setup writes them again). A new session (a new world, or
// each test) starts from nothing at all.
//
// Start-up adds it once, after the engine's systems, like any other system.
class SceneReset : public eng::System {
public:
    void sceneUnloaded(eng::World&) override { ResetSceneState(); }

    static void ResetSceneState();
};
