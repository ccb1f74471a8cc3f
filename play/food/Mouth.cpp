#include "play/food/Mouth.hpp"

#include "engine/physics2d/Collider2D.hpp"
#include "play/creature/Creature.hpp"
#include "play/food/Carrion.hpp"

void Mouth::TryToEat(IFood& food) {
    Creature* owner = creature.get();
    if (!owner || break_ || !food.IsEatable(*owner)) return;
    if (auto* body = dynamic_cast<Carrion*>(&food))
        if (Creature* victim = body->creature.get()) victim->NoteHarm(Harm::Cause::Eaten, owner);
    const Food result = food.Eat();
    // A body shrinks when bitten: its size is read after the bite.
    const float size = food.GetSize();
    owner->Eat(result, size);
    Creature::OverwriteAnimation(owner->headAnimation.get());
    Creature::OverwriteAnimation(owner->mouthAnimation.get());
    if (owner->IsEnemy() && dynamic_cast<Carrion*>(&food)) Pause();
}

void Mouth::awake() {
    if (!creature) creature = object().getComponentInParent<Creature>();
}

void Mouth::onTriggerEnter2D(eng::Collider2D& other) {
    if (IFood* food = other.object().getComponent<IFood>()) TryToEat(*food);
}

void Mouth::Pause() {
    break_ = true;
    // A delayed call rather than a routine: it outlives a deactivation of the mouth (a dig or
    // a jump), which would leave a routine's mouth shut for good.
    invoke([this] { break_ = false; }, pauseAfterBitingABody);
}
