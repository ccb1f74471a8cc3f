#include "core/General.hpp"

#include <spdlog/spdlog.h>

#include "core/Info.hpp"
// Only the static template slots of these classes are used: an inline static needs no link to
// the play and ability code.
#include "abilities/AirBomb.hpp"
#include "abilities/Camouflage.hpp"
#include "abilities/Claw.hpp"
#include "abilities/Cobweb.hpp"
#include "abilities/DiggingAction.hpp"
#include "abilities/Shooting.hpp"
#include "abilities/Sonar.hpp"
#include "play/creature/Creature.hpp"
#include "play/enemy/Enemy.hpp"

void General::awake() {
    world().destroy(object());
    if (published) return;
    Publish();
}

void General::Publish() {
    // The mark goes first, so a General waking during publishing cannot publish twice.
    published = true;
    Cobweb::cobweb = cobweb;
    AirBomb::gameObject = airBomb;
    Shooting::spine = round;
    Sonar::sonarController = sonarController;
    Claw::colliderObject = clawColliderObject;
    Info::meat = meat;
    Creature::poisonEffect = poisonEffect;
    Camouflage::material = camouflageMaterial;
    DiggingAction::marker = diggingMarker;
    Enemy::healthBarObject = healthBar;
    Info::Body::mouth = mouth;
    Info::Body::allParts.clear();
    for (const auto* list : {&legs, &hands, &bodyParts}) {
        for (const auto& part : *list) {
            if (!part) continue;
            const std::string& name = part->name();
            // Parts are saved by name, so a second template of the same name could never be
            // told apart: keep the first and say so.
            if (!Info::Body::allParts.emplace(name, part).second)
                spdlog::error("General: body part name \"{}\" is used twice; the second is ignored",
                              name);
        }
    }
}

void General::visitRefs(eng::RefVisitor& v) {
    v(airBomb);
    v(cobweb);
    v(meat);
    v(round);
    v(sonarController);
    v(clawColliderObject);
    v(diggingMarker);
    v(poisonEffect);
    v(healthBar);
    v(mouth);
    v(legs);
    v(hands);
    v(bodyParts);
}
