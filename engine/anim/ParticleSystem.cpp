/*
 * Each update first ages, moves and recolours the live particles and then spawns the new ones, so
 * a newborn keeps its starting look until the next update. play() and stop() only switch the
 * steady emission; emit() works either way.
 */
#include "engine/anim/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"

namespace eng {

// A state of 0 means not yet seeded. Xorshift could never leave 0, so a seed of 0 becomes 1.
float ParticleSystem::random01() {
    // xorshift32: cheap and repeatable per emitter.
    if (rng_ == 0) rng_ = settings_.seed ? settings_.seed : 1;
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::play() {
    emitting_ = true;
    elapsed_ = 0;
}

void ParticleSystem::stop() {
    emitting_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i)
        spawn();
}

void ParticleSystem::spawn() {
    if (static_cast<int>(particles_.size()) >= std::max(settings_.maxParticles, 0)) return;
    // A uniform direction on the sphere.
    const float z = 2.0f * random01() - 1.0f;
    const float a = 2.0f * float(M_PI) * random01();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const glm::vec3 dir(r * std::cos(a), r * std::sin(a), z);
    // The floor on lifetime keeps update() from dividing by zero.
    particles_.push_back({node().position(), settings_.startSize, settings_.startColor,
                          dir * settings_.speed, 0.0f, std::max(settings_.lifetime, 1e-3f)});
}

void ParticleSystem::start() {
    if (settings_.playOnStart) play();
}

void ParticleSystem::update() {
    const float dt = world().time().deltaTime;
    if (dt <= 0) return;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, and i stays put so that it gets its turn too. This
            // changes the list's order.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += settings_.gravity * dt;
        p.position += p.velocity * dt;
        const float f = p.age / p.lifetime;
        p.size = settings_.startSize + (settings_.endSize - settings_.startSize) * f;
        const Color &a = settings_.startColor, &b = settings_.endColor;
        p.color = {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                   a.a + (b.a - a.a) * f};
        ++i;
    }
    if (!emitting_) return;
    elapsed_ += dt;
    // At rate 10 and a dt of 0.04, each frame owes 0.4: the third reaches 1.2, spawns one and
    // carries 0.2 over.
    emitted_ += std::max(settings_.rate, 0.0f) * dt;
    // A frame can only owe so much: a long hitch must not dump a thousand particles at once.
    emitted_ = std::min(emitted_, static_cast<float>(std::max(settings_.maxParticles, 0)));
    // The debt shrinks even when spawn() finds the list full, so no backlog builds up.
    while (emitted_ >= 1.0f) {
        spawn();
        emitted_ -= 1.0f;
    }
    if (settings_.duration > 0 && elapsed_ >= settings_.duration) emitting_ = false;
}

}  // namespace eng
