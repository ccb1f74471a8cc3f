/*
 * Steers an enemy and keeps its health bar. Begin places it, picks a first heading and applies its
 * abilities; after that each unpaused update aims at the target, tests the way ahead with a ray,
 * turns if blocked and moves. direction, target and rayDistance are the shared state: food and
 * danger change them from outside, and a turn or a finished meal resets the chase.
 */
#include "play/enemy/Enemy.hpp"
#include "core/Templates.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Extension.hpp"
#include "core/Info.hpp"
#include "core/Library.hpp"
#include "core/Scene.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "play/creature/Ability.hpp"
#include "play/creature/CreatureLoader.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/food/Plant.hpp"
#include "play/stage/Controller.hpp"

void Enemy::visitRefs(eng::RefVisitor& v) {
    Creature::visitRefs(v);
    v(claws);
    v(spikes);
    v(healthBar);
    v(spriteRenderer);
}

// --- set-up

void Enemy::Begin(glm::vec3 position) {
    SetPosition(position);

    float r = static_cast<float>(world().random().range(0, 360));
    if (Scene::get().current == SceneName::Game) {
        if (Player* player = Library::get().player.get()) {
            const glm::vec3 d = player->GetPosition() - position;
            // The body faces down at rotation 0, hence the added 90: a player straight to the
            // right gives an angle of 0 and a rotation of 90.
            r = std::atan2(d.y, d.x) * 57.29578f + 90.0f;
        }
    }
    SetRotation(r);

    // A random heading within 45 degrees either side of the facing, of length 0.71 to 1.
    glm::vec3 right, up;
    // Turning by r - 135 puts the two axes 45 degrees either side of the facing. With r = 90 they
    // point to -45 and +45 degrees, and v = 0.5 blends them into (0.71, 0), straight right.
    if (eng::Node* empty = Info::get().emptyTransform.get()) {
        empty->setRotation(glm::angleAxis(glm::radians(r - 135.0f), glm::vec3(0, 0, 1)));
        right = empty->right();
        up = empty->up();
    } else {
        const glm::quat q = glm::angleAxis(glm::radians(r - 135.0f), glm::vec3(0, 0, 1));
        right = q * glm::vec3(1, 0, 0);
        up = q * glm::vec3(0, 1, 0);
    }
    const float v = world().random().value();
    const glm::vec3 d = v * right + (1 - v) * up;
    direction = {d.x, d.y};

    ApplyAbilities();
    // A boost of 0 leaves three quarters of the speed, a boost of 0.25 the full speed.
    speed *= 0.75f + Info::get().enemyBoost;
    StartLegsAnimation();
}

void Enemy::ApplyAbilities() {
    std::vector<Progress::Ability> list;
    for (size_t k = 0; k < textAbilities.size(); ++k) {
        std::string name = textAbilities[k];
        // Claws and spikes need the parts that carry them; an enemy drawn without them goes
        // without the ability rather than reach for holders it does not have.
        if ((name == "Claw" && claws.empty()) || (name == "Shooting" && spikes.empty()))
            name.clear();
        // The higher of the enemy's own least level and the stage's level wins: 2 against 1 gives
        // 2. A slot without a listed level counts as 0.
        const int least = k < abilityLevels.size() ? abilityLevels[k] : 0;
        list.emplace_back(name, std::clamp(std::max(least, Info::get().enemyAbilityLevel), 0,
                                           Engine::amountOfAbilityLevels));
    }
    const Progress::Ability passive(textPassiveAbility, 0);
    CreatureLoader loader(*this);
    for (auto& h : claws)
        if (h) loader.claws.push_back(h.get());
    for (auto& h : spikes)
        if (h) loader.spikes.push_back(h.get());
    loader.ApplyAbilities(list, passive);
    // The abilities exist only once the loader has run, so they are tied to this enemy last.
    for (auto& a : abilities)
        if (a) a->AssignEnemyAbility(*this);
}

// --- steering

void Enemy::update() {
    if (Info::get().pause) return;
    // Aiming comes before the ray, so the ray tests the heading that Move is about to use. Only a
    // meat eater re-aims each frame; a plant eater keeps the heading GoEat gave it.
    if (meatEater && target) SetFollowingDirection();
    if (CastRay(direction)) GetNewDirection();
    Move(direction);
}

glm::vec2 Enemy::UnitFromBodyTo(glm::vec2 point) const {
    const glm::vec2 from = rigidbody ? rigidbody->position() : glm::vec2(GetPosition());
    const glm::vec2 d = point - from;
    const float length = glm::length(d);
    // Standing on the point gives no usable direction, so the present heading is kept instead of
    // dividing by zero.
    return length > 1e-6f ? d / length : direction;
}

bool Enemy::CastRay(glm::vec2 dir) {
    auto* physics = world().system<eng::Physics2D>();
    // Without physics, a body or a transform the way counts as clear, and so it does for a zero
    // direction.
    if (!physics || !rigidbody || !transform) return false;
    const float length = glm::length(dir);
    if (length <= 1e-6f) return false;
    // The reach grows with the body: at scale 1.5 a rayDistance of 4 looks 6 units ahead, and 2
    // looks 3.
    const float distance = transform->localScale().x * static_cast<float>(rayDistance);
    const eng::RaycastHit2D hit = physics->raycast(rigidbody->position(), dir / length, distance,
                                                   static_cast<uint32_t>(layer));
    return static_cast<bool>(hit);
}

void Enemy::GetNewDirection() {
    if (!transform) return;
    const glm::vec3 right = transform->right();
    const glm::vec3 up = transform->up();
    // Right, left and back; forward is left out because it is the blocked way. If all three are
    // blocked the heading stays, and the next update tries again.
    std::vector<glm::vec2> candidates{glm::normalize(glm::vec2(right.x, right.y)),
                                      -glm::normalize(glm::vec2(right.x, right.y)),
                                      glm::normalize(glm::vec2(up.x, up.y))};
    Extension::Shuffle(candidates, world().random());
    for (glm::vec2 c : candidates)
        if (IsDirectionAvailable(c)) return;
}

bool Enemy::IsDirectionAvailable(glm::vec2 dir) {
    if (CastRay(dir)) return false;
    // Taking a new way also gives up the chase; a kept target would turn a meat eater straight
    // back into the obstacle.
    rayDistance = constRayDistance;
    direction = dir;
    target.reset();
    return true;
}

void Enemy::GoEat(IFood& food) {
    if (meatEater) target = &food;
    // The shorter ray lets the enemy run closer to obstacles near the food before it turns away.
    rayDistance = 2;
    SetFollowingDirection(food);
}

// Sets the heading only. A meat eater's target must be forgotten first, as
// SendInformationToAggressors does through EndEat, or the next update aims at it again.
void Enemy::RunAway(IFood& danger) {
    const glm::vec2 from = rigidbody ? rigidbody->position() : glm::vec2(GetPosition());
    const glm::vec2 d = from - danger.GetPosition();
    const float length = glm::length(d);
    if (length > 1e-6f) direction = d / length;
}

void Enemy::SetFollowingDirection(IFood& food) {
    direction = UnitFromBodyTo(food.GetPosition());
}

void Enemy::SetFollowingDirection() {
    if (IFood* food = target.get()) SetFollowingDirection(*food);
}

void Enemy::EndEat() {
    rayDistance = constRayDistance;
    target.reset();
}

bool Enemy::CanBite(IFood& food) const {
    const bool plant = dynamic_cast<Plant*>(&food) != nullptr;
    // True for a meat eater with anything but a plant, and for a plant eater with a plant only.
    return meatEater != plant;
}

// --- overrides

void Enemy::Eat(Food food, float foodSize) {
    Creature::Eat(food, foodSize);
    EndEat();
}

void Enemy::PlaySound() {
    if (!meatEater) return;
    if (Controller* c = Library::get().controller.get()) c->PlayEnemySound(GetPosition());
}

void Enemy::Death() {
    Creature::Death();
    // The body's collider leaving the area removes the enemy too; doing it here as well keeps
    // the count right where a destroyed collider is not reported. Removal acts once.
    if (CreatureController* population = Library::get().creatureController.get())
        population->DestroyCreature(*this);
}

// Does nothing, so calls through this setter leave an enemy's stamina as it is.
void Enemy::SetStamina(float) {}

void Enemy::EnableSwimming(int level) {
    Creature::EnableSwimming(level);
    // From now on CastRay looks for obstacles on the ground layer instead of the terrain layer.
    layer = Layer::ground;
}

// --- health bar

void Enemy::SetHealth(float value) {
    Creature::SetHealth(value);
    // The bar exists only below full health: the first loss creates it, later ones resize it, and
    // full health destroys it. healthBarParent tells which case applies.
    if (maxHealth > health) {
        if (!healthBarParent) CreateHealthBar();
        UpdateHealthBar();
    } else if (eng::Node* bar = healthBarParent.get()) {
        eng::destroy(bar->object());
        healthBarParent.reset();
        healthBar.reset();
        spriteRenderer.reset();
    }
}

void Enemy::CreateHealthBar() {
    eng::SceneObject* t = Templates::get().healthBar.get();
    // Without a template healthBarParent stays null, and UpdateHealthBar then finds nothing to
    // change.
    if (!t) return;
    eng::SceneObject& bar = eng::instantiate(*t, root.get());
    healthBarParent = &bar.node();
    eng::Node* fill = bar.node().childCount() > 0 ? bar.node().child(0) : nullptr;
    healthBar = fill;
    spriteRenderer = fill ? fill->object().getComponent<eng::SpriteRenderer>() : nullptr;
    if (model) {
        const glm::vec3 p = model->position();
        bar.node().setPosition({p.x, p.y, p.z - 1.0f});
    }
}

void Enemy::UpdateHealthBar() {
    // At 25 of 100 health q is 0.25: the fill is 0.8 wide and moves to x = -1.2, so a centred
    // sprite keeps its left edge at -1.6 while it shrinks from the right. Negative health counts
    // as 0.
    const float q = maxHealth > 0 ? std::max(health, 0.0f) / maxHealth : 0.0f;
    if (eng::SpriteRenderer* sprite = spriteRenderer.get()) {
        sprite->size = {q * healthBarWidth, sprite->drawSize().y};
        // A zero width would draw the sprite at its own size: an empty bar draws nothing.
        sprite->setEnabled(q > 0);
    }
    if (eng::Node* fill = healthBar.get())
        fill->setLocalPosition({(1 - q) * -healthBarWidth * 0.5f, 0, 0});
}
