#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Info.hpp"
#include "core/Layer.hpp"
#include "engine/anim/Animation.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/physics2d/CapsuleCollider2D.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "play/creature/Ability.hpp"
#include "play/creature/Creature.hpp"
#include "play/creature/Player.hpp"
#include "play/food/Carrion.hpp"
#include "play/food/Mouth.hpp"

// A creature that counts as an enemy, so it leaves remains when it dies.
class TestEnemy : public eng::ComponentOf<TestEnemy, Creature> {
public:
    bool IsEnemy() override { return true; }
};

// An ability whose answers a test sets.
class FakeAbility : public Ability {
public:
    FakeAbility(Creature& c, uint8_t prio, bool cancels = true) : Ability(c, 0), cancels(cancels) {
        priority = prio;
    }
    bool cancels;
    int begins = 0, ends = 0;
    void Begin() override {
        Ability::Begin();
        ++begins;
    }
    void End() override {
        Ability::End();
        ++ends;
    }
    bool Cancel() override { return cancels; }
};

class FakeMovement : public MovementAbility {
public:
    explicit FakeMovement(Creature& c) : MovementAbility(c, 0) {}
};

// A world with 2D physics and one creature laid out as the creature template is: the root
// with the component, the physics node (rigid body and capsule) holding the edible body and
// its mouth, and the visible model with the lifted root, the 9 bones and the head.
class CreatureTest : public ::testing::Test {
protected:
    CreatureTest() {
        physics = static_cast<eng::Physics2D*>(
            &world().addSystem(std::make_unique<eng::Physics2D>(world())));
    }
    eng::World& world() { return runner.world(); }

    template <class T = Creature>
    T& makeCreature(int startSize = 0, glm::vec2 at = {0, 0}) {
        eng::SceneObject& o = world().create("Creature");
        eng::SceneObject& phys = world().create("Physics", &o.node());
        phys.node().setPosition({at.x, at.y, 0});
        auto& rb = phys.addComponent<eng::Rigidbody2D>();
        rb.setGravityScale(0);
        auto& capsule = phys.addComponent<eng::CapsuleCollider2D>();
        capsule.setSize({0.6f, 2.0f});
        eng::SceneObject& bodyObject = world().create("Body", &phys.node());
        bodyObject.setLayer(Layer::SceneObject::meat);
        auto& bodyCircle = bodyObject.addComponent<eng::CircleCollider2D>();
        bodyCircle.setRadius(0.5f);
        bodyCircle.setIsTrigger(true);
        auto& carrion = bodyObject.addComponent<Carrion>();
        eng::SceneObject& mouth = world().create("Mouth", &bodyObject.node());
        mouth.setLayer(Layer::SceneObject::meatMouth);
        auto& mouthCircle = mouth.addComponent<eng::CircleCollider2D>();
        mouthCircle.setRadius(0.2f);
        mouthCircle.setIsTrigger(true);

        eng::SceneObject& model = world().create("Model", &o.node());
        model.node().setPosition({at.x, at.y, 0});
        eng::SceneObject& lifted = world().create("Root", &model.node());
        lifted.node().setLocalPosition({0, 0, -0.8f});
        eng::SceneObject& skeleton = world().create("Skeleton", &lifted.node());
        for (int i = 0; i < 9; ++i)
            world().create("Bone" + std::to_string(i), &skeleton.node());
        eng::SceneObject& head = world().create("Head", &skeleton.node());
        world().create("HeadShape", &head.node());

        T& c = o.addComponent<T>();
        c.startSize = startSize;
        c.transform = &phys.node();
        c.rigidbody = &rb;
        c.capsuleCollider = &capsule;
        c.body = &bodyObject;
        c.carrion = &carrion;
        c.model = &model.node();
        c.root = &lifted.node();
        c.head = &head.node();
        carrion.creature = &c;
        return c;
    }

    // Makes the creature's mouth trigger bite; the mouth finds its owner above itself.
    Mouth& giveMouth(Creature& c) {
        return c.body->node().child(0)->object().addComponent<Mouth>();
    }

    // A size-two player and a size-five meat-eating enemy 30 east with a mouth that bites.
    struct Biting {
        Player& player;
        TestEnemy& enemy;
        Mouth& mouth;
    };
    Biting playerAndBiter() {
        Player& player = makeCreature<Player>(2, {0, 0});
        TestEnemy& enemy = makeCreature<TestEnemy>(5, {30, 0});
        Mouth& mouth = giveMouth(enemy);
        frames(1);
        enemy.meatEater = true;
        return {player, enemy, mouth};
    }

    // A still lake: a box collider on the water layer.
    void lake(glm::vec2 at, glm::vec2 size) {
        eng::SceneObject& w = world().create("Water");
        w.setLayer(Layer::SceneObject::water);
        w.node().setPosition({at.x, at.y, 0});
        w.addComponent<eng::BoxCollider2D>().setSize(size);
    }

    void frames(int n) { runner.frames(n); }

    eng::HeadlessRunner runner;
    eng::Physics2D* physics = nullptr;
};
