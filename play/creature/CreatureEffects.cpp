// The timed conditions of a creature: poisoning, stun, swimming and drowning.
#include <algorithm>
#include <cmath>

#include "core/Engine.hpp"
#include "core/Layer.hpp"
#include "core/Templates.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "play/creature/Ability.hpp"
#include "play/creature/Creature.hpp"
#include "play/food/Carrion.hpp"

// The count in poisoningSeverity rises by one a second up to int(poisonResistence * 6), so a lower
// value means more poison left. With a resistance of 0.5 a duration of 4 becomes 2: the count
// starts at 1 and reaches 3 after two harms. A resistance of 0 makes the creature immune.
void Creature::Poison(int duration, Harm::PoisonSource source) {
    if (poisonResistence == 0) return;
    poisonSource_ = source;
    const int d = static_cast<int>(static_cast<float>(duration) * poisonResistence);
    // Fresh poison during a running poisoning pulls the count back, at most to 0, instead of
    // starting a second routine.
    if (poisoningSeverity < 0)
        startRoutine(Poisoning(d));
    else
        poisoningSeverity = std::max(poisoningSeverity - d, 0);
}

eng::Routine Creature::Poisoning(int d) {
    const int n = static_cast<int>(poisonResistence * 6);
    poisoningSeverity = n - d;
    if (carrion) carrion->food.poison = true;
    eng::Ref<eng::SceneObject> effect;
    if (Templates::get().poisonEffect && model)
        effect = &eng::instantiate(*Templates::get().poisonEffect, model.get());
    const eng::WaitAwait second = eng::wait(1.0);
    while (poisoningSeverity < n) {
        co_await second;
        NoteHarm(Harm::Cause::Poison);
        SetHealth(-10);
        poisoningSeverity += 1;
    }
    if (carrion) carrion->food.poison = false;
    poisoningSeverity = -1;
    poisonSource_ = Harm::PoisonSource::None;
    if (effect) {
        if (auto* particles = effect->getComponentInChildren<eng::ParticleSystem>())
            particles->stop();
        eng::destroy(*effect, 2.0f);
    }
}

void Creature::Stun(float length) {
    startRoutine(Stunning(length));
}

// Stuns may overlap, each in its own routine. One of 2 s at time 0 and one of 3 s at time 1 give
// stunEnd_ 4; the first to finish leaves holds_ at 1, so the creature stays held until 4.
eng::Routine Creature::Stunning(float length) {
    ++holds_;
    stunEnd_ = std::max(stunEnd_, world().time().timeSinceLevelLoad + length);
    // The increment stands first in the condition so that the stun is counted even when there is
    // no effect to show.
    if (const auto& stunEffect = Templates::get().stunEffect;
        ++stuns_ == 1 && !stunIndicator_ && stunEffect && model)
        stunIndicator_ = &eng::instantiate(*stunEffect, model.get());
    isAbilityLocked = true;
    if (ability) ActiveAbility(*ability);
    rotationBlock = true;
    speedController = 0;
    co_await eng::wait(length);
    // SettleMotion leaves rotationBlock as it is for a free creature, so the last hold to end
    // clears it here.
    if (--holds_ == 0) rotationBlock = false;
    if (--stuns_ == 0 && stunIndicator_) {
        eng::destroy(*stunIndicator_);
        stunIndicator_.reset();
    }
    SettleMotion();
}

void Creature::HoldInWeb(float seconds) {
    ++holds_;
    ++webs_;
    webEnd_ = std::max(webEnd_, world().time().timeSinceLevelLoad + seconds);
    BlockRigidbody();
}

// Call it once for each HoldInWeb: it takes one from holds_, which stuns share.
void Creature::ReleaseFromWeb() {
    if (holds_ > 0 && --holds_ == 0) rotationBlock = false;
    if (webs_ > 0) --webs_;
    if (rigidbody) rigidbody->setBodyType(eng::BodyType2D::Dynamic);
    SettleMotion();
}

void Creature::SettleMotion() {
    if (holds_ > 0) {
        isAbilityLocked = true;
        rotationBlock = true;
        speedController = 0;
        return;
    }
    speedController = swimming ? swimSpeed_ : 1.0f;
    isAbilityLocked = swimming;
}

void Creature::EnableSwimming(int level) {
    swim = true;
    if (body) body->setLayer(Layer::SceneObject::duck);
    // Without this, EnableRigidbody and RestoreDefaultLayer would put the body back on its former
    // layer.
    defaultLayer = Layer::SceneObject::duck;
    startRoutine(Swimming(SwimSpeedAt(level)));
}

eng::Routine Creature::Swimming(float swimSpeed) {
    swimSpeed_ = swimSpeed;
    for (;;) {
        co_await Engine::swimmingTester;
        // A creature lifted off its resting height does not start swimming. A swimmer is itself
        // lifted to 0.3, so it must pass this test for the routine to notice that it has left the
        // water.
        if (animateHeight != Engine::beginningHeight && !swimming) continue;
        const bool w = IsSwimming();
        if (w == swimming) continue;
        swimming = w;
        if (swimming) {
            isAbilityLocked = true;
            if (ability) ActiveAbility(*ability);
            LiftBody(0.3f, nullptr);
            StartLegsAnimation("swim");
        } else {
            LiftBody(Engine::beginningHeight, nullptr);
            // Starting "swim" by name left isPlayingLegsAnimation false, so this call does not
            // return early.
            StartLegsAnimation();
        }
        SettleMotion();
    }
}

bool Creature::IsSwimming() {
    auto* physics = world().system<eng::Physics2D>();
    if (!physics || !body) return false;
    const glm::vec3 p = body->node().position();
    return physics->overlapCircle({p.x, p.y}, 0.4f, Layer::water) != nullptr;
}

void Creature::TryDrown() {
    if (!swim && IsSwimming()) Drown();
}

float Creature::StunTimeLeft() const {
    if (stuns_ == 0) return 0;
    return static_cast<float>(std::max(0.0, stunEnd_ - world().time().timeSinceLevelLoad));
}

// May be 0 while a web still holds, because the time running out releases nothing.
float Creature::WebTimeLeft() const {
    if (webs_ == 0) return 0;
    return static_cast<float>(std::max(0.0, webEnd_ - world().time().timeSinceLevelLoad));
}

// The limit must stay the same as n in Poisoning, or the seconds shown would not match the harms
// to come.
int Creature::PoisonTimeLeft() const {
    if (poisoningSeverity < 0) return 0;
    return std::max(static_cast<int>(poisonResistence * 6) - poisoningSeverity, 0);
}

// Starts from a fresh Harm so that no earlier dealer lingers in the note. A web outranks a stun,
// and a running poisoning is noted whatever the cause.
void Creature::NoteHarm(Harm::Cause cause, const Creature* source) {
    Harm h;
    h.cause = cause;
    h.poison = poisoningSeverity >= 0 ? poisonSource_ : Harm::PoisonSource::None;
    h.hold = webs_ > 0 ? Harm::Hold::Web : stuns_ > 0 ? Harm::Hold::Stun : Harm::Hold::None;
    h.ownSize = pertitentSize;
    if (source) {
        h.by = source->object().name();
        h.byMeatEater = source->meatEater;
        h.bySize = source->GetSize();
    }
    lastHarm = std::move(h);
}

void Creature::Drown() {
    NoteHarm(Harm::Cause::Drowned);
    SetHealth(-30);
    SetPosition({lastAbilityPosition.x, lastAbilityPosition.y, 0.0f});
}
