#include "play/food/Carrion.hpp"

#include "engine/physics2d/Rigidbody2D.hpp"
#include "play/creature/Player.hpp"

Food Carrion::Eat() {
    if (Creature* c = creature.get()) {
        // The player is only bitten; any other creature is swallowed whole and leaves no meat.
        if (dynamic_cast<Player*>(c))
            c->SetHealth(-40);
        else
            c->Death();
    }
    return food;
}

bool Carrion::IsDangerous(Creature& other) {
    Creature* c = creature.get();
    return c && c->meatEater && other.GetSize() < c->GetSize() && !c->untouchable;
}

bool Carrion::IsEatable(Creature& other) {
    Creature* c = creature.get();
    // A body is food only while its creature lives: a second bite in the same step finds none.
    return c && !c->death && c->GetSize() < other.GetSize() && !c->untouchable && other.meatEater;
}

glm::vec2 Carrion::GetPosition() {
    Creature* c = creature.get();
    if (!c || !c->rigidbody) return {};
    return c->rigidbody->position();
}

float Carrion::GetSize() {
    Creature* c = creature.get();
    return c ? static_cast<float>(c->GetSize() + 3) : 0.0f;
}
