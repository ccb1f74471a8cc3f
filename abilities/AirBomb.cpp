/*
 * Drops a bomb at the end of the creature's body on one trigger and blows it up on the next. The
 * optional bomb is the state that tells the two apart: Check and Begin branch on it, and Explode
 * empties it, so the trigger after a burst drops a new one. The blast finds bodies through the
 * physics system, while the burst and its sound depend on what the templates and the library hold.
 */
#include "abilities/AirBomb.hpp"
#include "core/Templates.hpp"

#include <cmath>
#include <glm/geometric.hpp>

#include "core/Info.hpp"
#include "core/Layer.hpp"
#include "core/Library.hpp"
#include "core/Music.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "play/creature/Creature.hpp"

namespace {
constexpr int airBombCostUpgrades[] = {0, 3};
constexpr int airBombRangeUpgrades[] = {2};
constexpr int airBombStunUpgrades[] = {1, 4};
constexpr float airBombPush = 2500;
}  // namespace

AirBomb::Bomb::Bomb(const eng::SceneObject& bombTemplate, Creature& creator) {
    const glm::vec3 p = creator.GetPositionOfTheEndOfTheBody(0);
    position = {p.x, p.y};
    eng::SceneObject& o = eng::instantiate(bombTemplate);
    o.node().setPosition({p.x, p.y, 0.0f});
    gameObject = &o;
}

AirBomb::Values AirBomb::ValuesAt(int level) {
    // With AmountAt counts of 2, 1 and 2 the cost falls from 55 to 37, the range grows from 8 to
    // 12 and the stun becomes 1.2. A stun count of 0 gives 0, which Explode takes as no stunning.
    Values v;
    v.startCost = 55.0f - 9.0f * static_cast<float>(AmountAt(level, airBombCostUpgrades));
    v.range = 8 + 4 * AmountAt(level, airBombRangeUpgrades);
    v.stun = 0.6f * static_cast<float>(AmountAt(level, airBombStunUpgrades));
    return v;
}

AirBomb::AirBomb(Creature& owner, int lvl) : Ability(owner, lvl) {
    const Values v = ValuesAt(level);
    requiredSurplus = v.requiredSurplus;
    startCost = v.startCost;
    range = v.range;
    stun = v.stun;
}

bool AirBomb::Check() {
    // A bomb already out can be set off without passing Ability::Check again.
    if (bomb) return true;
    // Without a template there is no bomb to drop, and the stamina stays.
    if (!Templates::get().airBomb) return false;
    return Ability::Check();
}

void AirBomb::Begin() {
    if (!bomb) {
        if (const auto& airBomb = Templates::get().airBomb) bomb.emplace(*airBomb, *creature);
        return;
    }
    Explode();
}

glm::vec2 AirBomb::PushForce(glm::vec2 offset, int r) {
    const float d = glm::length(offset);
    const float left = static_cast<float>(r) - d;
    // Returns before the square root of a negative number or a division by zero. With r 8 and
    // offset (4, 0), left is 4 and the push is 2500 * 2 = 5000 along x.
    if (left <= 0 || d == 0) return {0, 0};
    return offset / d * airBombPush * std::sqrt(left);
}

void AirBomb::Explode() {
    const Bomb b = *bomb;
    // Emptied before the early return below, so a vanished bomb does not block the next drop; b
    // keeps the reference and the position.
    bomb.reset();
    // A bomb taken from the world before it went off (its scene ended, say) has nothing left to
    // burst: it touches no one.
    eng::SceneObject* o = b.gameObject.get();
    if (!o || o->isDestroyed()) return;
    if (auto* physics = creature->world().system<eng::Physics2D>()) {
        for (eng::Collider2D* c :
             physics->overlapCircleAll(b.position, static_cast<float>(range), Layer::meat)) {
            eng::Rigidbody2D* body = nullptr;
            if (Creature* hit = Info::GetCreatureFromMeat(*c)) {
                body = hit->rigidbody.get();
                if (stun > 0 && hit != creature) hit->Stun(stun);
            } else {
                body = c->attachedRigidbody();
            }
            if (!body) continue;
            // A collider can overlap the circle while its body's position lies beyond range;
            // PushForce then gives zero.
            body->addForce(PushForce(body->position() - b.position, range));
        }
    }
    eng::SceneObject* burst = nullptr;
    if (const auto& explosion = Templates::get().explosion) {
        burst = &eng::instantiate(*explosion);
        burst->node().setPosition({b.position.x, b.position.y, 0.0f});
        eng::destroy(*burst, explosionTime);
    }
    if (Music* music = Library::get().music.get()) {
        music->PlaySoundEffect(Music::Effect::Babel);
    } else if (burst) {
        // Without the music player (a scene made for a test, say) the burst sounds itself.
        if (auto* sound = burst->getComponent<eng::AudioSource>()) sound->play();
    }
    eng::destroy(*o);
}
