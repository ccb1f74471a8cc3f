#include "abilities/Round.hpp"

#include "core/Engine.hpp"
#include "core/Info.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "play/creature/Creature.hpp"

void Round::Begin(Creature& shooter, std::shared_ptr<Shooting::Data> d, glm::vec3 velocity) {
    creature = &shooter;
    data = std::move(d);
    direction = velocity;
    // A round with a body of its own flies by its velocity, so the physics sweeps the path of
    // every step and a fast spike cannot skip over a thin body between two steps.
    body_ = object().getComponent<eng::Rigidbody2D>();
    if (auto* rb = body_.get()) rb->setVelocity({direction.x, direction.y});
    world().destroy(object(), static_cast<float>(lifeTime));
}

void Round::update() {
    if (body_) return;
    node().setPosition(node().position() + direction * world().time().deltaTime);
}

void Round::onTriggerEnter2D(eng::Collider2D& other) {
    // A destroyed round hears no more events, so a second body met in the same step is spared.
    if (!data) return;
    Creature* c = Info::GetCreatureFromMeat(other);
    if (!c || c == creature.get()) return;
    c->NoteHarm(Harm::Cause::Spikes, creature.get());
    c->SetHealth(-data->damage);
    if (data->poison) c->Poison(Engine::durationOfSpikePoisoning, Harm::PoisonSource::Spikes);
    world().destroy(object());
}
