#pragma once
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "content/abilities/AttackTemplates.hpp"
#include "content/physics/LayerTable.hpp"
#include "core/Hand.hpp"
#include "engine/anim/Animation.hpp"
#include "play/creature/Ability.hpp"
#include "play/enemy/CreatureController.hpp"
#include "tests/play/CreatureFixture.hpp"
#include "tests/support/Session.hpp"

// The creature world with the game's layer table and the attack templates, and held parts: a
// hand holding a claw or a spike at a point of the model, as the loader leaves them.
class AttackTest : public CreatureTest {
protected:
    AttackTest() {
        content::applyLayerTable(*physics);
        templates = content::attackTemplates(world());
    }
    ~AttackTest() override { hatchling::test::resetSession(); }

    // A holder on the creature's model with its held part at `at` (model space). Claws go to
    // holders.claws, spikes to holders.spikes, for the next ability made.
    Hand& hold(Creature& c, glm::vec3 at, bool claw) {
        eng::SceneObject& holder = world().create("Holder", c.model.get());
        auto& anim = holder.addComponent<eng::Animation>();
        anim.addClip(std::make_shared<eng::AnimationClip>("stand", eng::WrapMode::Loop, 1.0f));
        anim.addClip(
            std::make_shared<eng::AnimationClip>("meleeAttack", eng::WrapMode::Once, 0.3f));
        anim.addClip(
            std::make_shared<eng::AnimationClip>("rangeAttack", eng::WrapMode::Once, 0.3f));
        anim.setDefaultClip("stand");
        eng::SceneObject& held = world().create(claw ? "Claw" : "Spike", &holder.node());
        held.node().setLocalPosition(at);
        auto& hand = holder.addComponent<Hand>();
        hand.parent = &holder.node();
        hand.child = &held.node();
        (claw ? holders.claws : holders.spikes).push_back(&hand);
        return hand;
    }

    // Lets every creature of the world move (its abilities' movement steps run) for n frames.
    void move(std::initializer_list<Creature*> creatures, int n, glm::vec2 direction = {0, 0}) {
        for (int i = 0; i < n; ++i) {
            for (Creature* c : creatures)
                c->Move(direction);
            frames(1);
        }
    }

    // A plant's trigger: what rounds fly through.
    eng::SceneObject& plant(glm::vec2 at, float radius = 0.6f) {
        eng::SceneObject& p = world().create("Plant");
        p.setLayer(Layer::SceneObject::plant);
        p.node().setPosition({at.x, at.y, 0});
        auto& circle = p.addComponent<eng::CircleCollider2D>();
        circle.setRadius(radius);
        circle.setIsTrigger(true);
        return p;
    }

    content::AttackTemplates templates;
    HeldParts holders;  // as a creature's dressing leaves them
};
