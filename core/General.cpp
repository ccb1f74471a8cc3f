#include "core/General.hpp"

#include <spdlog/spdlog.h>

#include "core/Info.hpp"
#include "core/Templates.hpp"

void General::awake() {
    world().destroy(object());
    if (Templates::get().published) return;
    Publish();
}

void General::Publish() {
    Templates& t = Templates::get();
    // The mark goes first, so a General waking during publishing cannot publish twice.
    t.published = true;
    t.cobweb = cobweb;
    t.airBomb = airBomb;
    t.round = round;
    t.sonarController = sonarController;
    t.clawColliderObject = clawColliderObject;
    Info& info = Info::get();
    info.meat = meat;
    t.poisonEffect = poisonEffect;
    t.camouflageMaterial = camouflageMaterial;
    t.diggingMarker = diggingMarker;
    t.healthBar = healthBar;
    info.body.mouth = mouth;
    info.body.allParts.clear();
    for (const auto* list : {&legs, &hands, &bodyParts}) {
        for (const auto& part : *list) {
            if (!part) continue;
            const std::string& name = part->name();
            // Parts are saved by name, so a second template of the same name could never be
            // told apart: keep the first and say so.
            if (!info.body.allParts.emplace(name, part).second)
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
