#include "diagnostics/autoplay/EnemyBodies.hpp"

#include "play/creature/Creature.hpp"
#include "play/enemy/CreatureController.hpp"

namespace diagnostics {

namespace {

// Read through the handle and the creature base, so this needs no more of the enemy than the
// population's lists show.
std::vector<Creature*> enemyBodiesOf(const std::vector<eng::Ref<Enemy>>& list) {
    std::vector<Creature*> out;
    for (const eng::Ref<Enemy>& e : list)
        if (auto* c = dynamic_cast<Creature*>(eng::Object::resolve(e.handle()))) out.push_back(c);
    return out;
}

}  // namespace

EnemyBodies enemyBodies() {
    return {enemyBodiesOf(CreatureController::Shared::get().meatEaters),
            enemyBodiesOf(CreatureController::Shared::get().plantEaters)};
}

}  // namespace diagnostics
