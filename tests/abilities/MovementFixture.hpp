#pragma once
#include <memory>
#include <string>

#include "abilities/Abilities.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "map/Map.hpp"
#include "tests/abilities/Steer.hpp"
#include "tests/play/CreatureFixture.hpp"
#include "tests/support/Session.hpp"

// A creature steered every frame, with a leg that has every clip the abilities ask for, a
// wing, and a body renderer on the body material.
class MovementTest : public CreatureTest {
protected:
    MovementTest() { InstallAbilities(); }
    ~MovementTest() override { hatchling::test::resetSession(); }

    Creature& steered(glm::vec2 at = {0, 0}, bool meatEater = true) {
        Creature& c = makeCreature(0, at);
        c.meatEater = meatEater;
        steer = &c.object().addComponent<Steer>();
        steer->creature = &c;
        c.legsAnimation.emplace_back(&animated(*c.model, "Leg", {"walk", "dig", "jump", "swim"}));
        animated(*c.model, "Wing", {"stand", "fly"});
        skin = eng::makeMaterial("Cialo");
        auto& r = c.root->object().addComponent<eng::MeshRenderer>();
        r.setSharedMaterial(skin);
        frames(1);
        return c;
    }

    // An ability by its name, owned by the creature as the loader leaves it.
    template <class T>
    T& give(Creature& c, const std::string& name, int level) {
        c.abilities.push_back(AbilityRegistry::Create(name, c, level));
        T* a = dynamic_cast<T*>(c.abilities.back().get());
        EXPECT_NE(a, nullptr) << name;
        return *a;
    }

    eng::Animation& animated(eng::Node& parent, const std::string& tag,
                             std::initializer_list<const char*> clips) {
        eng::SceneObject& o = world().create(tag, &parent);
        o.setTag(tag);
        auto& a = o.addComponent<eng::Animation>();
        for (const char* name : clips)
            a.addClip(std::make_shared<eng::AnimationClip>(name, eng::WrapMode::Loop, 1.0f));
        a.setDefaultClip(*clips.begin());
        return a;
    }

    float seconds(float s) {
        const int n = static_cast<int>(s * 30.0f + 0.5f);
        frames(n);
        return static_cast<float>(n) / 30.0f;
    }

    Steer* steer = nullptr;
    eng::MaterialPtr skin;
};
