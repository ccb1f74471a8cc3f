/*
 * Lays a web behind a creature and holds the first one caught in it. Begin places the web and sets
 * a timer for its removal; a catch starts Trap, which takes over the removal, so the timer then
 * does nothing.
 */
#include "abilities/Spiderweb.hpp"

#include "core/Info.hpp"
#include "play/creature/Creature.hpp"

void Spiderweb::Begin(Creature& creature, const Cobweb::Data& d) {
    data = d;
    node().setLocalScale(data.scale);
    float e = 0;
    if (circleCollider) e = circleCollider->radius() * data.scale.x;
    const glm::vec3 p = creature.GetPositionOfTheEndOfTheBody(e);
    node().setPosition({p.x, p.y, posZ});
    invoke([this] { TryDestroy(); }, data.timeOfLife);
}

void Spiderweb::onTriggerEnter2D(eng::Collider2D& other) {
    if (activated) return;
    Creature* c = Info::GetCreatureFromMeat(other);
    // Web walkers cross without using up the web.
    if (!c || c->webWalker) return;
    startRoutine(Trap(*c));
}

eng::Routine Spiderweb::Trap(Creature& caught) {
    activated = true;
    // The creature may be destroyed during the wait, so after it only this handle is used, never
    // the reference. The web goes either way.
    eng::Ref<Creature> c = &caught;
    if (circleCollider) world().destroy(*circleCollider);
    caught.LockAbilities();
    caught.HoldInWeb(data.duration);
    co_await eng::wait(data.duration);
    if (Creature* held = c.get()) {
        held->UnlockAbilities();
        held->ReleaseFromWeb();
    }
    world().destroy(object());
}

void Spiderweb::TryDestroy() {
    if (!activated) world().destroy(object());
}
