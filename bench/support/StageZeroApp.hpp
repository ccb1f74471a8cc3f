#pragma once
// The game's own start of a stage in an App: slot 0 of an in-memory record (a starter creature,
// stage 0), the scenes as the executable registers them.
#include "content/game/GameScene.hpp"
#include "content/game/MenuAndEditorScenes.hpp"
#include "content/game/StarterCreature.hpp"
#include "engine/app/App.hpp"
#include "record/Progress.hpp"

namespace bench {

inline void registerStageZero(eng::App& app) {
    Progress::get().id = 0;
    content::ensureStarterCreature();
    Progress::get().mission = 0;
    content::registerMenuAndEditorScenes(app.world());
    content::registerGameScene(app.world(), {});
}

}  // namespace bench
