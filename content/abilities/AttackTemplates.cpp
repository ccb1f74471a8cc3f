#include "content/abilities/AttackTemplates.hpp"

#include <cmath>
#include <glm/geometric.hpp>

#include "abilities/Round.hpp"
#include "abilities/Spiderweb.hpp"
#include "content/abilities/AttackSounds.hpp"
#include "content/lands/LowPolyMesh.hpp"
#include "content/physics/LayerTable.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystemRenderer.hpp"

namespace content {

namespace {

constexpr float roundRadius = 0.22f;
constexpr float webRadius = 1.3f;
constexpr float clawHitRadius = 0.5f;
constexpr float pi = 3.14159265f;

eng::SceneObject& newTemplate(eng::World& world, const char* name) {
    eng::SceneObject& t = world.createTemplate(name);
    world.registerTemplate(name, t);
    return t;
}

void draw(eng::SceneObject& o, const LowPolyMesh& m, const eng::MaterialPtr& material) {
    o.addComponent<eng::MeshRenderer>(m.build(o.name()), material);
}

// A flat strip from a to b lying at height h, facing the camera.
void strip(LowPolyMesh& m, glm::vec2 a, glm::vec2 b, float width, float h, eng::Color32 c) {
    const glm::vec2 d = glm::normalize(b - a);
    const glm::vec2 n(-d.y * width * 0.5f, d.x * width * 0.5f);
    const glm::vec2 mid = (a + b) * 0.5f;
    m.quad({a.x - n.x, a.y - n.y, h}, {b.x - n.x, b.y - n.y, h}, {b.x + n.x, b.y + n.y, h},
           {a.x + n.x, a.y + n.y, h}, c, {mid.x, mid.y, h - 1.0f});
}

eng::SceneObject& buildRound(eng::World& world, const eng::MaterialPtr& material) {
    eng::SceneObject& t = newTemplate(world, "Ability/Round");
    t.setLayer(layers::missile);
    auto& rb = t.addComponent<eng::Rigidbody2D>();
    rb.setBodyType(eng::BodyType2D::Kinematic);
    rb.setGravityScale(0);
    // Fast enough to cross a body in one step: the sweep finds what it flew through.
    rb.setBullet(true);
    auto& trigger = t.addComponent<eng::CircleCollider2D>();
    trigger.setRadius(roundRadius);
    trigger.setIsTrigger(true);
    t.addComponent<Round>();
    auto& sound = t.addComponent<eng::AudioSource>();
    sound.clip = attackSounds().shot;
    sound.playOnAwake = true;
    // A long pointed spike along the heading (local −y): a warm red base and a bone-white
    // point, so it reads on grass, soil and sand alike.
    LowPolyMesh m;
    m.tube({0, 0.75f, 0}, {0, -0.2f, 0}, 0.22f, 0.15f, 6, {200, 52, 34, 255}, {236, 96, 52, 255});
    m.tube({0, -0.2f, 0}, {0, -1.2f, 0}, 0.15f, 0, 6, {250, 240, 214, 255}, {255, 252, 240, 255});
    draw(t, m, material);
    // A pale see-through streak behind it: a spike in flight, not one lying there.
    eng::SceneObject& streak = t.createChild("Streak");
    LowPolyMesh tail;
    tail.triangle({-0.16f, 0.75f, 0}, {0.16f, 0.75f, 0}, {0, 2.9f, 0}, {255, 246, 226, 255},
                  {0, 1.4f, 1.0f});
    auto streakLook = eng::makeMaterial("SpikeStreak", {1, 1, 1, 0.6f});
    streakLook->transparent = true;
    draw(streak, tail, streakLook);
    return t;
}

eng::SceneObject& buildCobweb(eng::World& world) {
    eng::SceneObject& t = newTemplate(world, "Ability/Cobweb");
    t.setLayer(layers::missile);
    auto& trigger = t.addComponent<eng::CircleCollider2D>();
    trigger.setRadius(webRadius);
    trigger.setIsTrigger(true);
    t.addComponent<Spiderweb>().circleCollider = &trigger;
    auto& sound = t.addComponent<eng::AudioSource>();
    sound.clip = attackSounds().web;
    sound.playOnAwake = true;
    // Eight spokes and three rings of silk, flat on the ground. Each thread lies on a darker,
    // wider one, so the web reads on snow and sand as well as on grass.
    LowPolyMesh m;
    const eng::Color32 silk{240, 244, 250, 255};
    const eng::Color32 shade{44, 52, 70, 255};
    constexpr int spokes = 8;
    const float h = 0.02f;
    const auto thread = [&](glm::vec2 a, glm::vec2 b, float width) {
        strip(m, a, b, width * 2.2f, h + 0.01f, shade);
        strip(m, a, b, width, h, silk);
    };
    for (int i = 0; i < spokes; ++i) {
        const float a = 2 * pi * static_cast<float>(i) / spokes;
        thread({0, 0}, {std::cos(a) * webRadius, std::sin(a) * webRadius}, 0.07f);
    }
    for (float r : {0.4f, 0.8f, 1.2f}) {
        for (int i = 0; i < spokes; ++i) {
            const float a0 = 2 * pi * static_cast<float>(i) / spokes;
            const float a1 = 2 * pi * static_cast<float>(i + 1) / spokes;
            // Each ring sags a little between spokes, as silk does.
            const float sag = r * 0.88f;
            const float am = (a0 + a1) * 0.5f;
            const glm::vec2 p0(std::cos(a0) * r, std::sin(a0) * r);
            const glm::vec2 pm(std::cos(am) * sag, std::sin(am) * sag);
            const glm::vec2 p1(std::cos(a1) * r, std::sin(a1) * r);
            thread(p0, pm, 0.05f);
            thread(pm, p1, 0.05f);
        }
    }
    auto material = eng::makeMaterial("Web", {1, 1, 1, 0.85f});
    material->transparent = true;
    draw(t, m, material);
    return t;
}

eng::SceneObject& buildAirBomb(eng::World& world, const eng::MaterialPtr& material) {
    eng::SceneObject& t = newTemplate(world, "Ability/AirBomb");
    t.setLayer(layers::missile);
    // A puffed-up spore ball, dark with pale spots and a glowing red cap: it looks ready to go.
    LowPolyMesh m;
    m.blob({0, 0, 0.42f}, {0.48f, 0.48f, 0.4f}, {78, 86, 104, 255}, 0.08f, 5);
    m.gem({0.22f, 0.18f, 0.66f}, 0.09f, {220, 228, 236, 255});
    m.gem({-0.25f, 0.05f, 0.62f}, 0.08f, {220, 228, 236, 255});
    m.gem({0.02f, -0.28f, 0.64f}, 0.08f, {220, 228, 236, 255});
    m.tube({0, 0, 0.78f}, {0, 0, 1.0f}, 0.06f, 0.05f, 5, {90, 70, 50, 255}, {90, 70, 50, 255});
    m.gem({0, 0, 1.05f}, 0.12f, {255, 96, 48, 255});
    draw(t, m, material);
    return t;
}

eng::SceneObject& buildExplosion(eng::World& world) {
    eng::SceneObject& t = newTemplate(world, "Ability/Explosion");
    t.node().setLocalPosition({0, 0, -0.6f});
    // Hot sparks thrown out to about the bomb's reach, yellow cooling to red as they fade.
    auto& ps = t.addComponent<eng::ParticleSystem>();
    auto& s = ps.settings();
    s.rate = 900;
    s.duration = 0.12f;
    s.lifetime = 0.6f;
    s.speed = 16;
    s.startSize = 0.9f;
    s.endSize = 0.35f;
    s.startColor = {1.0f, 0.86f, 0.36f, 1.0f};
    s.endColor = {0.92f, 0.3f, 0.12f, 0};
    s.maxParticles = 120;
    s.seed = 7;
    t.addComponent<eng::ParticleSystemRenderer>();
    // And a short bright flash at the centre, so the burst reads as fire, not dust.
    eng::SceneObject& flash = t.createChild("Flash");
    auto& fp = flash.addComponent<eng::ParticleSystem>();
    auto& f = fp.settings();
    f.rate = 240;
    f.duration = 0.05f;
    f.lifetime = 0.35f;
    f.speed = 2.5f;
    f.startSize = 3.0f;
    f.endSize = 1.2f;
    f.startColor = {1.0f, 0.98f, 0.85f, 1.0f};
    f.endColor = {1.0f, 0.5f, 0.15f, 0};
    f.maxParticles = 16;
    f.seed = 9;
    flash.addComponent<eng::ParticleSystemRenderer>();
    t.addComponent<eng::AudioSource>().clip = attackSounds().babel;
    return t;
}

eng::SceneObject& buildClawCollider(eng::World& world) {
    eng::SceneObject& t = newTemplate(world, "Ability/ClawCollider");
    t.setLayer(layers::missile);
    auto& hit = t.addComponent<eng::CircleCollider2D>();
    hit.setRadius(clawHitRadius);
    hit.setIsTrigger(true);
    hit.setEnabled(false);
    return t;
}

eng::SceneObject& buildStunEffect(eng::World& world) {
    eng::SceneObject& t = newTemplate(world, "Ability/StunEffect");
    t.node().setLocalPosition({0, 0, -1.7f});  // over the head, toward the camera
    auto& ps = t.addComponent<eng::ParticleSystem>();
    auto& s = ps.settings();
    s.rate = 16;
    s.lifetime = 0.7f;
    s.speed = 1.4f;
    s.startSize = 0.32f;
    s.endSize = 0.1f;
    s.startColor = {1.0f, 0.9f, 0.25f, 1};
    s.endColor = {1.0f, 0.98f, 0.7f, 0};
    s.maxParticles = 24;
    s.seed = 11;
    t.addComponent<eng::ParticleSystemRenderer>();
    return t;
}

}  // namespace

AttackTemplates attackTemplates(eng::World& world) {
    AttackTemplates a;
    if (eng::SceneObject* existing = world.findTemplate("Ability/Round")) {
        a.round = existing;
        a.cobweb = world.findTemplate("Ability/Cobweb");
        a.airBomb = world.findTemplate("Ability/AirBomb");
        a.explosion = world.findTemplate("Ability/Explosion");
        a.clawCollider = world.findTemplate("Ability/ClawCollider");
        a.stunEffect = world.findTemplate("Ability/StunEffect");
        return a;
    }
    const eng::MaterialPtr material = eng::makeMaterial("AttackPart", {1, 1, 1, 1});
    a.round = &buildRound(world, material);
    a.cobweb = &buildCobweb(world);
    a.airBomb = &buildAirBomb(world, material);
    a.explosion = &buildExplosion(world);
    a.clawCollider = &buildClawCollider(world);
    a.stunEffect = &buildStunEffect(world);
    return a;
}

}  // namespace content
