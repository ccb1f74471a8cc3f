/*
 * Builds one stage layout twice, through the engine and straight in Box2D, and steps both with the
 * same prescribed motion. The motion depends on nothing but creature index and step number, so the
 * two worlds can be run apart and compared afterwards. Shapes, sizes and creation order in the two
 * constructors have to match: a change to one needs the same change in the other. Both sides count
 * trigger enters and exits in events, the engine through components on its objects, the raw world
 * by counting fixture contacts per collider pair.
 */
#include "StageWorlds.hpp"

#include <cmath>
#include <random>
#include <set>

#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/physics2d/CapsuleCollider2D.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"

namespace bench {
namespace {

// Both worlds advance by this same step.
constexpr float kDt = 1.0f / 30.0f;
constexpr int kCells = 40;  // a 40 x 40 cell map, cell centres 2 apart

// Counts trigger callbacks, as the game's sensors and mouths would react to them.
class Counter : public eng::ComponentOf<Counter> {
public:
    // The counter is borrowed from the stage. It must be set before a trigger fires, since both
    // handlers write through it.
    explicit Counter(int* n = nullptr) : n_(n) {}
    void onTriggerEnter2D(eng::Collider2D&) override { ++*n_; }
    void onTriggerExit2D(eng::Collider2D&) override { ++*n_; }

private:
    int* n_;
};

}  // namespace

// All positions come from one generator with a fixed seed, so separate calls return equal layouts.
// The order of the loops is part of the result: swapping two of them changes every position drawn
// after that point.
StageLayout StageLayout::make() {
    StageLayout l;
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> cell(1, kCells - 2);
    std::set<std::pair<int, int>> used;
    // Draws cells until it finds one nobody has taken, so no two things share a cell. It would
    // never return from a full range; 522 things are placed here while cells 1 to 38 give 1444,
    // and the creatures' range of 13 by 13 gives 169 for 12.
    auto freeCell = [&](int lo, int hi) {
        std::uniform_int_distribution<int> c(lo, hi);
        for (;;) {
            // Braces evaluate left to right, so x is always drawn before y.
            const std::pair<int, int> p{c(rng), c(rng)};
            if (used.insert(p).second) return glm::vec2(2.0f * p.first, 2.0f * p.second);
        }
    };
    // Creatures are placed first and near the middle: cells 14 to 26 are coordinates 28 to 52.
    for (int i = 0; i < 12; ++i)
        l.creatures.push_back(freeCell(14, 26));
    for (int i = 0; i < 400; ++i)
        l.terrain.push_back(freeCell(1, kCells - 2));
    for (int i = 0; i < 60; ++i)
        l.plants.push_back({freeCell(1, kCells - 2), 0.6f});
    for (int i = 0; i < 50; ++i)
        l.mushrooms.push_back({freeCell(1, kCells - 2), 0.35f});
    // Cell centres run from 0 to 78, so the middle is 80 / 2 - 1 = 39. Walls 2 thick centred at -2
    // and 80 have their inner faces at -1 and 79, just where the outermost cells end, and their
    // length of 84 makes them overlap at the corners.
    const float span = 2.0f * kCells;
    l.walls = {{{span / 2 - 1, -2}, {span + 4, 2}, true},
               {{span / 2 - 1, span}, {span + 4, 2}, true},
               {{-2, span / 2 - 1}, {2, span + 4}, false},
               {{span, span / 2 - 1}, {2, span + 4}, false}};
    return l;
}

glm::vec2 creatureVelocity(int i, int step) {
    // Creatures head 37 degrees apart, and the integer division holds each heading for 30 steps
    // before turning it by 53. Creature 2 at step 60 has 74 + 106 = 180 degrees, so it moves at
    // speed 4 towards negative x.
    const float deg = float((i * 37 + (step / 30) * 53) % 360);
    const float a = deg * float(M_PI) / 180.0f;
    return {4.0f * std::cos(a), 4.0f * std::sin(a)};
}

// The quarter turn lays the capsule's long axis, its local y, along the direction of travel: a
// heading of 0 degrees gives a rotation of 90.
float creatureRotation(int i, int step) {
    const glm::vec2 v = creatureVelocity(i, step);
    return std::atan2(v.y, v.x) * 57.29578f + 90.0f;
}

// ---------------------------------------------------------------- through the engine

EngineStage::EngineStage(const StageLayout& l) : world_(std::make_unique<eng::World>()) {
    // The world owns the system; this pointer is kept so that step() can drive the physics
    // directly.
    physics_ =
        static_cast<eng::Physics2D*>(&world_->addSystem(std::make_unique<eng::Physics2D>(*world_)));
    // Objects are dressed while inactive and switched on at the end, as copies of templates
    // are: every fixture is made once, in the same order as in the raw world.
    std::vector<eng::SceneObject*> placed;
    auto place = [&](const char* name, glm::vec2 at, int layer) -> eng::SceneObject& {
        eng::SceneObject& o = world_->create(name);
        o.setActive(false);
        o.setLayer(layer);
        o.node().setPosition({at.x, at.y, 0});
        // Remembers the order of creation, which the activation loop at the end follows.
        placed.push_back(&o);
        return o;
    };
    for (glm::vec2 at : l.creatures) {
        eng::SceneObject& c = place("creature", at, 10);
        c.addComponent<Counter>(&events);
        auto& rb = c.addComponent<eng::Rigidbody2D>();
        rb.setGravityScale(0);
        c.addComponent<eng::CapsuleCollider2D>().setSize({1.0f, 2.4f});
        // The sensor has no rigidbody of its own and belongs to the creature's body. It carries
        // its own Counter, so the capsule and the sensor are counted as two listeners.
        eng::SceneObject& sensor = c.createChild("sensor");
        sensor.setLayer(12);
        sensor.addComponent<Counter>(&events);
        auto& circle = sensor.addComponent<eng::CircleCollider2D>();
        circle.setRadius(6);
        circle.setIsTrigger(true);
        bodies_.push_back(&rb);
    }
    for (auto* list : {&l.plants, &l.mushrooms})
        for (const auto& p : *list) {
            // Food has no Counter: when a creature touches it, only the creature's side adds to
            // events.
            auto& circle = place("food", p.at, 8).addComponent<eng::CircleCollider2D>();
            circle.setRadius(p.radius);
            circle.setIsTrigger(true);
        }
    for (glm::vec2 at : l.terrain)
        place("terrain", at, 0).addComponent<eng::BoxCollider2D>().setSize({2, 2});
    for (const auto& w : l.walls) {
        auto& cap = place("wall", w.at, 0).addComponent<eng::CapsuleCollider2D>();
        cap.setSize(w.size);
        cap.setDirection(w.horizontal ? eng::CapsuleDirection2D::Horizontal
                                      : eng::CapsuleDirection2D::Vertical);
    }
    for (eng::SceneObject* o : placed)
        o->setActive(true);
    // Has no collider and so no part in the simulation; step() moves it only when
    // touchUnrelatedNode is set.
    model_ = &world_->create("model");
}

EngineStage::~EngineStage() = default;

void EngineStage::step(int index) {
    // Velocity and rotation are written before the fixed step, so the step works with this index's
    // motion, as in RawStage::step.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i]->setVelocity(creatureVelocity(int(i), index));
        bodies_[i]->setRotation(creatureRotation(int(i), index));
    }
    // The depth alternates between 0 and 1, so the node really changes place on each step.
    if (touchUnrelatedNode) model_->node().setLocalPosition({0, 0, float(index & 1)});
    physics_->fixedStep(*world_, kDt);
    physics_->endFrame(*world_);  // one fixed step per frame
}

// ---------------------------------------------------------------- straight in Box2D

namespace {

// A fixture's user data: the collider it stands for (the engine's capsule is three fixtures)
// times two, plus one when that collider's object listens for triggers.
uintptr_t colliderTag(uintptr_t collider, bool listens) {
    // Collider 3 becomes 7 if it listens and 6 if not, so the lowest bit alone answers whether to
    // count it.
    return collider * 2 + (listens ? 1 : 0);
}

}  // namespace

RawStage::RawStage(const StageLayout& l, float creatureInertia) {
    world_.SetContactListener(this);
    // Keeps resting bodies simulated, so no step gets cheaper because something fell asleep.
    world_.SetAllowSleeping(false);
    uintptr_t collider = 0;
    uintptr_t tag = 0;  // of the collider being made
    // Call once before each collider's fixtures: everything made until the next call shares the
    // tag, which is how a capsule's three fixtures count as one collider.
    auto next = [&](bool listens) { tag = colliderTag(++collider, listens); };
    auto circle = [&](b2Body* b, b2Vec2 at, float r, bool sensor) {
        b2CircleShape s;
        s.m_p = at;
        s.m_radius = r;
        b2FixtureDef f;
        f.shape = &s;
        f.isSensor = sensor;
        f.friction = 0.4f;
        f.userData.pointer = tag;
        b->CreateFixture(&f);
    };
    auto box = [&](b2Body* b, float hx, float hy) {
        b2PolygonShape s;
        s.SetAsBox(hx, hy);
        b2FixtureDef f;
        f.shape = &s;
        f.friction = 0.4f;
        f.userData.pointer = tag;
        b->CreateFixture(&f);
    };
    auto body = [&](glm::vec2 at, b2BodyType type) {
        b2BodyDef d;
        d.type = type;
        d.position.Set(at.x, at.y);
        d.angularDamping = 0.05f;
        return world_.CreateBody(&d);
    };
    for (glm::vec2 at : l.creatures) {
        b2Body* b = body(at, b2_dynamicBody);
        // The same arithmetic as the capsule collider, so both worlds agree to the last bit.
        const float half = (2.4f - 1.0f) * 0.5f;
        next(true);  // the capsule, on the creature that counts
        // The 1 by 2.4 capsule is a box between two round caps. half is 0.7, so with caps of
        // radius 0.5 it reaches 1.2 each way from the centre.
        box(b, 0.5f, half);
        circle(b, {0, half}, 0.5f, false);
        circle(b, {0, -half}, 0.5f, false);
        next(true);  // the sensor, on its own counting child
        circle(b, {0, 0}, 6, true);
        // The fixtures are made without density, so mass 1 and the engine's inertia are set by
        // hand.
        b2MassData md{1.0f, {0, 0}, creatureInertia};
        b->SetMassData(&md);
        bodies_.push_back(b);
    }
    for (auto* list : {&l.plants, &l.mushrooms})
        for (const auto& p : *list) {
            next(false);
            circle(body(p.at, b2_staticBody), {0, 0}, p.radius, true);
        }
    for (glm::vec2 at : l.terrain) {
        next(false);
        box(body(at, b2_staticBody), 1, 1);
    }
    for (const auto& w : l.walls) {
        next(false);
        b2Body* b = body(w.at, b2_staticBody);
        // The caps take the short side and the box the rest of the long one. A wall of 84 by 2 has
        // r = 1 and half = 41, reaching 42 from its centre.
        const float r = (w.horizontal ? w.size.y : w.size.x) * 0.5f;
        const float half = ((w.horizontal ? w.size.x : w.size.y) - 2 * r) * 0.5f;
        if (w.horizontal) {
            box(b, half, r);
            circle(b, {half, 0}, r, false);
            circle(b, {-half, 0}, r, false);
        } else {
            box(b, r, half);
            circle(b, {0, half}, r, false);
            circle(b, {0, -half}, r, false);
        }
    }
}

void RawStage::step(int index) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        const glm::vec2 v = creatureVelocity(int(i), index);
        bodies_[i]->SetLinearVelocity({v.x, v.y});
        // Keeps the position and replaces only the angle, turning degrees into the radians Box2D
        // expects.
        bodies_[i]->SetTransform(bodies_[i]->GetPosition(),
                                 creatureRotation(int(i), index) / (180.0f / float(M_PI)));
    }
    // Contact callbacks arrive from inside this call, so events changes while it runs.
    world_.Step(kDt, 8, 3);
}

// Turns fixture contacts into one enter and one exit per collider pair. If a capsule tagged 3
// meets a plant tagged 50 with two of its fixtures, the count goes 0, 1, 2 and back to 0; events
// rises by one on the first and on the last change, because only tag 3 is odd.
void RawStage::touch(b2Contact* c, int change) {
    // Contacts between two solid fixtures are collisions, not triggers.
    if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) return;
    const uintptr_t a = c->GetFixtureA()->GetUserData().pointer;
    const uintptr_t b = c->GetFixtureB()->GetUserData().pointer;
    // Box2D may report the pair either way round; sorting the tags gives one key for both. A pair
    // not seen before starts at 0.
    int& n = touching_[std::minmax(a, b)];
    const int before = n;
    n += change;
    // The pair's first fixture contact enters, its last one exits.
    if ((before == 0) != (n == 0)) events += int(a & 1) + int(b & 1);
}

void RawStage::BeginContact(b2Contact* c) {
    touch(c, 1);
}
void RawStage::EndContact(b2Contact* c) {
    touch(c, -1);
}

}  // namespace bench
