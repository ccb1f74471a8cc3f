/*
 * Keeps a creature's size, health, stamina, movement and running abilities in step. Health changes
 * pass through SetHealth, which also resizes the body and may end in Death. Move lets a running
 * movement ability act, sets the physics velocity and lets the visible model trail the physics
 * transform. ActiveAbility both starts and stops abilities, whose Begin and End maintain the
 * ability and movementAbility pointers.
 */
#include "play/creature/Creature.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Engine.hpp"
#include "core/Info.hpp"
#include "core/Main.hpp"
#include "engine/core/Euler.hpp"
#include "play/creature/Ability.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/food/Carrion.hpp"

Creature::Creature() = default;

// The abilities and the pointers to running ones are left out: each ability is tied to its own
// creature. The level, the health and the collider list are worked out again in start.
Creature::Creature(const Creature& other)
    : ComponentOf(other),
      maxHealth(other.maxHealth),
      speed(other.speed),
      health(other.health),
      meatEater(other.meatEater),
      size(other.size),
      rotationBlock(other.rotationBlock),
      speedController(other.speedController),
      startSize(other.startSize),
      stamina(other.stamina),
      swim(other.swim),
      untouchable(other.untouchable),
      webWalker(other.webWalker),
      capsuleCollider(other.capsuleCollider),
      carrion(other.carrion),
      body(other.body),
      model(other.model),
      rigidbody(other.rigidbody),
      root(other.root),
      transform(other.transform),
      head(other.head),
      headAnimation(other.headAnimation),
      legsAnimation(other.legsAnimation),
      mouthAnimation(other.mouthAnimation),
      defaultLayer(other.defaultLayer),
      poisonResistence(other.poisonResistence),
      posZ(other.posZ),
      healthBarParent(other.healthBarParent),
      animateHeight(other.animateHeight) {}

Creature::~Creature() = default;

void Creature::visitRefs(eng::RefVisitor& v) {
    v(capsuleCollider);
    v(carrion);
    v(body);
    v(model);
    v(rigidbody);
    v(root);
    v(transform);
    v(head);
    v(headAnimation);
    v(legsAnimation);
    v(mouthAnimation);
    v(allColliders);
    v(healthBarParent);
}

// --- start-up and teardown

void Creature::start() {
    // Adding 0 leaves an in-range size alone but derives the level, the scale and posZ, which the
    // health formula and SetPosition below rely on.
    SetSize(0);
    maxHealth = health = static_cast<float>(100 + Engine::healthPerSize * pertitentSize);
    if (body) defaultLayer = body->layer();
    allColliders.clear();
    if (transform) {
        // The first collider found is left out of allColliders.
        auto colliders = transform->object().getComponentsInChildren<eng::Collider2D>();
        for (size_t i = 1; i < colliders.size(); ++i)
            allColliders.emplace_back(colliders[i]);
    }
    SetPosition(GetPosition());
}

void Creature::onDestroy() {
    if (Carrion* c = carrion.get()) CreatureController::WipeAggressorsInformation(*c);
    // Both pointers refer to objects owned by abilities, so they are cleared before those are
    // destroyed.
    ability = nullptr;
    movementAbility = nullptr;
    abilities.clear();
}

// --- numbers

void Creature::SetSize(float value) {
    size = std::clamp(size + value, 0.0f, 1.0f);
    // The cast drops the fraction, so the level rises only when size reaches 1. With startSize 2
    // and size 0.6 the level is 2, while the scale below already follows the fraction: 1 + 2.6 / 2
    // = 2.3.
    pertitentSize = startSize + static_cast<int>(size);
    float s = size + static_cast<float>(startSize);
    // Negative sizes are halved twice to keep the scale above zero for small creatures: -2 gives
    // 0.5, where a single halving would give 0.
    if (s < 0) s *= 0.5f;
    s *= 0.5f;
    posZ = -0.726f * s;
    const glm::vec3 scale(1.0f + s);
    if (model) model->setLocalScale(scale);
    if (transform) transform->setLocalScale(scale);
}

void Creature::SetHealth(float value) {
    health += value;
    SetSize(value * Engine::sizePerUnit);
    if (health <= 0) {
        // Further hits on a dead creature stop here, so the remains are not made twice.
        if (death) return;
        // The remains come first because they are placed at the body, which Death destroys.
        if (IsEnemy()) CreateRemains();
        Death();
    } else if (health > maxHealth) {
        health = maxHealth;
    }
}

void Creature::Death() {
    death = true;
    if (body) eng::destroy(*body);
}

bool Creature::IsEnemy() {
    return false;
}

void Creature::PlaySound() {}

void Creature::CreateRemains() {
    // Level 2 leaves five pieces; at level -3 or below there are none.
    const int n = pertitentSize + 3;
    if (n <= 0 || !Info::get().meat || !body) return;
    const glm::vec3 at = body->node().position();
    for (int i = 0; i < n; ++i) {
        eng::SceneObject& piece = eng::instantiate(*Info::get().meat);
        piece.node().setPosition({at.x, at.y, 0.0f});
        piece.node().setRotation(glm::quat(1, 0, 0, 0));
        if (auto* rb = piece.getComponent<eng::Rigidbody2D>())
            rb->setVelocity(Main::RandomNormalizedVector2(world().random()) * 10.0f);
    }
}

void Creature::Eat(Food food, float foodSize) {
    // Remembered before SetHealth, which can change the level through SetSize. The aggressors are
    // told only if it did.
    const int level = pertitentSize;
    SetHealth(foodSize * Engine::healthPerUnit);
    if (food.poison) Poison(Engine::durationOfFoodPoisoning);
    if (level != pertitentSize && carrion)
        CreatureController::SendInformationToAggressors(*carrion);
    PlaySound();
}

void Creature::SetStamina(float value) {
    stamina += value;
    // The routine itself calls SetStamina, and staminaCharging keeps that call from starting
    // another one.
    if (stamina < Engine::maxStamina && !staminaCharging) startRoutine(StaminaCharge());
}

eng::Routine Creature::StaminaCharge() {
    staminaCharging = true;
    // Any positive value would do: it only lets the loop begin.
    float d = 100;
    while (d > 0) {
        co_await Info::wait;
        // The rate is the missing stamina, capped at 5: with 20 missing it is 5, with 2 missing it
        // is 2, so charging slows near the top.
        d = std::min(static_cast<float>(Engine::maxStamina) - stamina, 5.0f);
        SetStamina(world().time().deltaTime * d);
    }
    staminaCharging = false;
}

// --- movement and placement

void Creature::Move(glm::vec2 direction) {
    currentDirection = direction;
    // Movement may end the ability and clear movementAbility, so the pointer must not be used
    // after this call. The velocity is set from currentDirection afterwards, so a change made to
    // it there takes effect.
    if (movementAbility && movementAbility->IsMovementAvailable()) movementAbility->Movement();
    if (rigidbody) rigidbody->setVelocity(currentDirection * speed * speedController);
    if (model && transform) {
        // Each call closes a quarter of the gap: a distance of 4 becomes 3, then 2.25.
        model->setPosition(glm::mix(model->position(), transform->position(), 0.25f));
        // q and -q are the same turn: without taking the nearer one the body swings the long
        // way round, and once the heading passes 180 degrees it faces away from its walk.
        const glm::quat from = model->rotation();
        glm::quat to = transform->rotation();
        if (glm::dot(from, to) < 0) to = -to;
        model->setRotation(glm::normalize(glm::lerp(from, to, 0.25f)));
    }
    if (healthBarParent && model) {
        const glm::vec3 p = model->position();
        healthBarParent->setPosition({p.x, p.y, p.z - 1.0f});
    }
    if (!rotationBlock && currentDirection != glm::vec2(0)) Rotate(currentDirection);
}

void Creature::Rotate(glm::vec2 direction) {
    if (!rigidbody) return;
    // The creature faces along its negative up axis, hence the 90 degrees: walking down (0, -1)
    // gives 0, walking right (1, 0) gives 90.
    const float target = std::atan2(direction.y, direction.x) * 57.29578f + 90.0f;
    rigidbody->setRotation(eng::lerpAngle(rigidbody->rotation(), target, 0.15f));
}

glm::vec3 Creature::GetPosition() const {
    return model ? model->position() : glm::vec3(0);
}

void Creature::SetPosition(glm::vec3 position) {
    // The given z is ignored; depth always comes from posZ, which follows the size.
    const glm::vec3 p(position.x, position.y, posZ);
    if (model) model->setLocalPosition(p);
    if (transform) transform->setLocalPosition(p);
}

void Creature::SetRotation(float z) {
    if (rigidbody) rigidbody->setRotation(z);
    if (model) model->setRotation(glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1)));
}

glm::vec2 Creature::GetNormalizedDirection() const {
    if (currentDirection == glm::vec2(0)) {
        // Matches the heading of an unrotated model.
        if (!model) return {0, -1};
        const glm::vec3 up = model->up();
        return -glm::vec2(up.x, up.y);
    }
    return glm::normalize(currentDirection * 1000.0f);
}

float Creature::GetHalfOfBodySize() const {
    if (!capsuleCollider || !model) return 0;
    return capsuleCollider->size().y * 0.5f * model->localScale().x;
}

glm::vec3 Creature::GetPositionOfTheEndOfTheBody(float bonus) const {
    if (!model) return {};
    // Up points away from the heading, so this is the rear end, and a positive bonus lies further
    // behind it.
    return model->position() + model->up() * (GetHalfOfBodySize() + bonus);
}

// --- abilities

void Creature::ActiveAbility(int id) {
    if (id < 0 || id >= static_cast<int>(abilities.size()) || !abilities[id]) return;
    ActiveAbility(*abilities[id]);
}

void Creature::ActiveAbility(Ability& a) {
    // A second call stops a running ability unless its Cancel refuses. This stands before the lock
    // test so that a locked creature can still stop one.
    if (a.IsInUse()) {
        if (a.Cancel()) a.End();
        return;
    }
    if (isAbilityLocked && a.priority != 0) return;
    // Check has taken the start cost once it returns true, so a new condition for starting belongs
    // before this line.
    if (!a.Check()) return;
    // Only an ability that carries the body somewhere marks where to come back to: a creature
    // that drowns after it is put back on the spot where it left the ground.
    if (dynamic_cast<MovementAbility*>(&a)) {
        const glm::vec3 p = body ? body->node().position() : GetPosition();
        lastAbilityPosition = {p.x, p.y};
    }
    ++a.uses;
    a.Begin();
}

void Creature::EndAbility(Ability& a) {
    a.End();
}

void Creature::LockAbilities() {
    // The flag is set first, so the call below can stop the current ability but not start it. Free
    // abilities are never held in ability and run on.
    isAbilityLocked = true;
    if (ability) ActiveAbility(*ability);
}

void Creature::UnlockAbilities() {
    isAbilityLocked = false;
}
