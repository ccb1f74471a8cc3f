/*
 * Watches the player's abilities at work and reports what they achieved. addAbilityWitness puts
 * the witness into the world; each endFrame reads the player and the scene and folds the findings
 * into effects_, as peaks or as running counts; reportAbilityEffects writes them out as JSON.
 * Paces and bomb events come from comparing with the previous call, so the remembered place, mover
 * and bomb flags must be updated after they have been used.
 */
#include "diagnostics/report/AbilityWitness.hpp"

#include <algorithm>
#include <memory>

#include "abilities/AirBomb.hpp"
#include "abilities/Camouflage.hpp"
#include "abilities/Claw.hpp"
#include "abilities/Digging.hpp"
#include "abilities/Jumping.hpp"
#include "abilities/Round.hpp"
#include "abilities/Running.hpp"
#include "abilities/Sonar.hpp"
#include "abilities/Spiderweb.hpp"
#include "abilities/Wing.hpp"
#include "core/Engine.hpp"
#include "core/Library.hpp"
#include "core/Templates.hpp"
#include "engine/core/World.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "engine/render/Renderer.hpp"
#include "play/creature/Player.hpp"

namespace diagnostics {

namespace {

template <class T>
T* playerAbility(Creature& c) {
    // The first match in the list is taken, and a class derived from T matches as well.
    for (const std::unique_ptr<Ability>& a : c.abilities)
        if (auto* found = dynamic_cast<T*>(a.get())) return found;
    return nullptr;
}

// How high the body stands above its place on the ground (the body's height grows downwards).
double bodyLift(const Creature& c) {
    // With a beginning height of 0 and the root at z -3 the lift is 3. A missing root gives 0,
    // which cannot raise a peak.
    return c.root ? double(Engine::beginningHeight - c.root->localPosition().z) : 0.0;
}

bool camouflaged(const Camouflage& camouflage) {
    // Without the check for a missing template material, a renderer that has no material would
    // compare equal and pass as camouflaged.
    if (!Templates::get().camouflageMaterial || camouflage.renderers.empty()) return false;
    // The first renderer stands for the whole body. The test is for the very same shared material,
    // so a copy of it would not count.
    const eng::Renderer* r = camouflage.renderers.front().get();
    return r && r->sharedMaterial() == Templates::get().camouflageMaterial;
}

}  // namespace

void AbilityWitness::endFrame(eng::World& world) {
    Player* p = Library::get().player.get();
    if (!p || p->isDestroyed() || !p->model) {
        // Forgetting the place keeps the gap between the old position and that of a returning
        // player from being measured as a pace.
        hadPlace_ = false;
        return;
    }
    AbilityEffects& e = effects_;
    const glm::vec3 at = p->GetPosition();
    const glm::vec2 place(at.x, at.y);
    const float dt = world.time().deltaTime;
    const MovementAbility* mover = p->movementAbility;
    // A pace is only measured over a frame the same way of moving held from start to end.
    if (hadPlace_ && dt > 0 && mover == lastMover_) {
        // The physics body's pace where it has one: the visible body only eases after it.
        const eng::Rigidbody2D* body = p->rigidbody.get();
        // The velocity is already per second, while the distance moved has to be divided by the
        // frame time: 0.1 units in 0.02 s is a pace of 5.
        const double pace = body && body->isSimulated() ? glm::length(body->velocity())
                                                        : glm::length(place - lastPlace_) / dt;
        // No movement ability means walking. Movers other than Running leave both speeds
        // untouched.
        if (!mover) e.walkSpeed = std::max(e.walkSpeed, pace);
        if (mover && dynamic_cast<const Running*>(mover)) e.runSpeed = std::max(e.runSpeed, pace);
    }
    hadPlace_ = true;
    lastPlace_ = place;
    lastMover_ = mover;

    if (auto* jump = playerAbility<Jumping>(*p); jump && jump->inUse)
        e.jumpLift = std::max(e.jumpLift, bodyLift(*p));
    if (auto* wing = playerAbility<Wing>(*p); wing && wing->inUse)
        e.flightLift = std::max(e.flightLift, bodyLift(*p));
    // Digging in use is not enough: the frame counts once the model has been switched off, which
    // is when the body is out of sight.
    if (auto* dig = playerAbility<Digging>(*p);
        dig && dig->digging.inUse && !p->model->object().activeSelf())
        ++e.framesUnder;
    // The ability's flag, its effect on the player and the material on the body must all agree in
    // the same frame.
    if (auto* camouflage = playerAbility<Camouflage>(*p);
        camouflage && camouflage->inUse && p->untouchable && camouflaged(*camouflage))
        ++e.framesHidden;
    // A peak rather than a sum, because hits is read again in each frame and adding it up would
    // count the same hits repeatedly.
    if (auto* claw = playerAbility<Claw>(*p)) e.clawHits = std::max(e.clawHits, claw->hits);

    int rounds = 0;
    world.forEachObjectOfType<Round>([&](const Round& r) {
        if (r.creature.get() == p) ++rounds;
    });
    // This is the largest number in the air at once, not the number fired. Rounds are filtered by
    // their creature, whereas the webs below are counted whoever laid them.
    e.roundsInFlight = std::max(e.roundsInFlight, rounds);
    e.webs = std::max(e.webs, static_cast<int>(world.countObjectsOfType<Spiderweb>()));

    if (auto* bomber = playerAbility<AirBomb>(*p)) {
        const bool out = bomber->bomb.has_value();
        if (out && !bombOut_) ++e.bombsDropped;
        // Both flags still describe the previous frame here. A bomb that appears, stays two frames
        // with a live object and then vanishes adds one drop and one explosion; if its object was
        // already gone in the frame before, only the drop counts.
        if (!out && bombOut_ && bombThere_) ++e.bombsWentOff;
        bombOut_ = out;
        const eng::SceneObject* o = out ? bomber->bomb->gameObject.get() : nullptr;
        bombThere_ = o && !o->isDestroyed();
    }
    if (auto* sonar = playerAbility<Sonar>(*p);
        sonar && sonar->gameObject && sonar->gameObject->activeInHierarchy())
        ++e.framesSonarShown;
}

AbilityWitness& addAbilityWitness(eng::World& world) {
    // The world takes ownership, so the returned reference lasts no longer than the system does
    // there.
    return static_cast<AbilityWitness&>(world.addSystem(std::make_unique<AbilityWitness>()));
}

void reportAbilityEffects(eng::World& world, JsonObject& out) {
    const AbilityWitness* witness = world.system<AbilityWitness>();
    if (!witness) {
        // Null tells a run without a witness apart from one where the abilities achieved nothing,
        // which gives zeros.
        out.setNull("abilityEffects");
        return;
    }
    const AbilityEffects& e = witness->effects();
    JsonObject o;
    o.set("walkSpeed", e.walkSpeed);
    o.set("runSpeed", e.runSpeed);
    o.set("jumpLift", e.jumpLift);
    o.set("flightLift", e.flightLift);
    o.set("framesUnder", e.framesUnder);
    o.set("framesHidden", e.framesHidden);
    o.set("clawHits", e.clawHits);
    o.set("roundsInFlight", e.roundsInFlight);
    o.set("webs", e.webs);
    o.set("bombsDropped", e.bombsDropped);
    o.set("bombsWentOff", e.bombsWentOff);
    o.set("framesSonarShown", e.framesSonarShown);
    out.set("abilityEffects", o);
}

}  // namespace diagnostics
