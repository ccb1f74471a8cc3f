/*
 * Steps a ParticleSystem in a headless world, where a frame is a fixed thirtieth of a second, so
 * particle counts and ages can be worked out exactly. One test follows continuous emission through
 * stop() until the last particle dies; the other checks that the particle cap holds for bursts and
 * for high rates alike.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"

using namespace eng;

TEST(ParticleSystem, EmitsAtItsRateAndLetsLiveParticlesFinishAfterStop) {
    HeadlessRunner runner;
    SceneObject& o = runner.world().create("poison");
    o.node().setPosition({3, 4, -1});
    auto& ps = o.addComponent<ParticleSystem>();
    auto& s = ps.settings();
    s.rate = 30;
    s.lifetime = 1;
    s.speed = 2;
    s.startSize = 0.4f;
    s.endSize = 0.0f;
    s.startColor = {0, 1, 0, 1};
    s.endColor = {0, 1, 0, 0};
    runner.frames(15);  // started and emitting from the first frame on: 15 particles
    EXPECT_TRUE(ps.isEmitting());
    ASSERT_EQ(ps.particles().size(), 15u);
    for (const auto& p : ps.particles()) {
        // After 15 frames the oldest particle is about 0.5 s old, so at speed 2 it is at most 1
        // unit from the emitter.
        EXPECT_LE(glm::length(p.position - glm::vec3(3, 4, -1)), 2.0f * 0.5f + 1e-3f);
        EXPECT_GT(p.size, 0.0f);
        EXPECT_LE(p.size, 0.4f);
        EXPECT_NEAR(p.color.a, p.size / 0.4f, 1e-4f);  // both fade with age
    }
    // Particles live in the world: moving the emitter leaves them.
    const glm::vec3 first = ps.particles().front().position;
    o.node().setPosition({100, 0, 0});
    ps.stop();
    runner.frames(1);
    // One frame at speed 2 covers about 0.07 units, while the emitter jumped 97.
    EXPECT_LT(glm::length(ps.particles().front().position - first), 0.2f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isAlive());
    runner.frames(31);  // every one has outlived its second
    EXPECT_TRUE(ps.particles().empty());
    EXPECT_FALSE(ps.isAlive());
}

TEST(ParticleSystem, BurstsRespectTheCapAndCopiesStartEmpty) {
    HeadlessRunner runner;
    SceneObject& o = runner.world().create("fx");
    auto& ps = o.addComponent<ParticleSystem>();
    ps.settings().maxParticles = 8;
    // With automatic start off, the particles counted next come from emit() alone.
    ps.settings().playOnStart = false;
    ps.emit(20);
    EXPECT_EQ(ps.particles().size(), 8u);
    SceneObject& copy = runner.world().instantiate(o);
    EXPECT_TRUE(copy.getComponent<ParticleSystem>()->particles().empty());
    EXPECT_EQ(copy.getComponent<ParticleSystem>()->settings().maxParticles, 8);
    // A long hitch at a high rate does not flood.
    ps.clear();
    // At this rate one frame would owe about 33,000 particles; the cap of 8 decides instead.
    ps.settings().rate = 1e6f;
    ps.play();
    runner.frames(1);
    EXPECT_EQ(ps.particles().size(), 8u);
}
