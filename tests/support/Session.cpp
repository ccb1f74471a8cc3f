/*
 * Puts the session's shared objects back to their starting values one by one, within the session
 * that is already running. State that has to start afresh needs its own line here unless
 * SceneReset covers it.
 */
#include "tests/support/Session.hpp"

#include "core/Info.hpp"
#include "core/Scene.hpp"
#include "core/SceneReset.hpp"
#include "core/Templates.hpp"
#include "map/Map.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/stage/Connection.hpp"
#include "record/Progress.hpp"

namespace hatchling::test {

void resetSession() {
    SceneReset::ResetSceneState();
    Templates::get().published = false;
    Info& info = Info::get();
    info.body.allParts.clear();
    info.body.mouth.clear();
    info.meat = {};
    info.enemyBoost = 0;
    info.enemyAbilityLevel = 0;
    info.controlType = 0;
    Templates::get().poisonEffect = {};
    CreatureController::Shared::get().meatEaters.clear();
    CreatureController::Shared::get().plantEaters.clear();
    Connection::get().reachable = {};
    Map::get().Create(0, 0);
    // The store is detached before the record is cleared, so only the copy in memory is emptied.
    Progress::get().UseStore(nullptr);
    Progress::get().Clear();
    Scene::get().current = SceneName::Menu;
}

}  // namespace hatchling::test
