#include "tests/support/Session.hpp"

#include "core/General.hpp"
#include "core/Info.hpp"
#include "core/Scene.hpp"
#include "core/SceneReset.hpp"
#include "map/Map.hpp"
#include "play/creature/Creature.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/stage/Connection.hpp"
#include "record/CreatureLoader.hpp"
#include "record/Progress.hpp"

namespace hatchling::test {

void resetSession() {
    SceneReset::ResetSceneState();
    General::ResetForTests();
    Info::Body::allParts.clear();
    Info::Body::mouth.clear();
    Info::meat = {};
    Info::enemyBoost = 0;
    Info::enemyAbilityLevel = 0;
    Info::controlType = 0;
    Creature::poisonEffect = {};
    CreatureController::meatEaters.clear();
    CreatureController::plantEaters.clear();
    CreatureLoader::claws.clear();
    CreatureLoader::spikes.clear();
    Connection::reachable = {};
    Map::Create(0, 0);
    Progress::UseStore(nullptr);
    Progress::Clear();
    Scene::current = SceneName::Menu;
}

}  // namespace hatchling::test
