#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace eng {

// A small CPU particle emitter. Particles are born at the node's world position, fly off in a
// random direction at `speed`, and over their lifetime go from startSize/startColor to
// endSize/endColor. They live in world space: moving the emitter leaves them where they are.
// Runs with scaled time; its randomness is its own (seeded), not the game's shared source.
//
// For renderers: particles() is the read-only list of live particles, valid until the
// emitter's next update. Draw each one as a camera-facing square of side `size` centred on
// `position`, tinted with `color`.
class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    struct Particle {
        glm::vec3 position;  // world space
        float size;          // world units
        Color color;
        // Simulation state, of no interest to renderers.
        glm::vec3 velocity;
        float age;
        float lifetime;
    };

    struct Settings {
        float rate = 10;     // particles per second while emitting
        float lifetime = 1;  // seconds
        float speed = 1;     // world units per second
        float startSize = 0.2f;
        float endSize = 0.2f;
        Color startColor{1, 1, 1, 1};
        Color endColor{1, 1, 1, 0};
        glm::vec3 gravity{0.0f};  // world units per second squared
        int maxParticles = 256;
        float duration = 0;  // seconds of emission per play; 0 emits until stopped
        bool playOnStart = true;
        uint32_t seed = 1;
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other) : ComponentOf(other), settings_(other.settings_) {}

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    void play();           // starts emitting; particles still alive keep going
    void stop();           // stops emitting; live particles finish their lives
    void clear();          // removes every live particle at once
    void emit(int count);  // a burst, now
    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isAlive() const { return emitting_ || !particles_.empty(); }

    const std::vector<Particle>& particles() const { return particles_; }

    void start() override;
    void update() override;

private:
    float random01();
    void spawn();

    Settings settings_;
    // Run-time state, never copied.
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitted_ = 0;  // fractional particles owed by the rate
    float elapsed_ = 0;
    uint32_t rng_ = 0;
};

}  // namespace eng
