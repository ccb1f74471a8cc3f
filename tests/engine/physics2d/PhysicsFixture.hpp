#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/physics2d/CapsuleCollider2D.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"

// Writes every trigger callback of its object into a shared log: "enter a<b" means the object a
// heard that collider of object b entered.
class TriggerLog : public eng::ComponentOf<TriggerLog> {
public:
    explicit TriggerLog(std::vector<std::string>* log = nullptr) : log_(log) {}
    void onTriggerEnter2D(eng::Collider2D& other) override {
        log_->push_back("enter " + object().name() + "<" + other.object().name());
    }
    void onTriggerExit2D(eng::Collider2D& other) override {
        log_->push_back("exit " + object().name() + "<" + other.object().name());
    }

private:
    std::vector<std::string>* log_;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        physics = static_cast<eng::Physics2D*>(
            &world().addSystem(std::make_unique<eng::Physics2D>(world())));
    }
    eng::World& world() { return runner.world(); }

    eng::SceneObject& make(const std::string& name, glm::vec2 at, int layer = 0) {
        eng::SceneObject& o = world().create(name);
        o.setLayer(layer);
        o.node().setPosition({at.x, at.y, 0});
        o.addComponent<TriggerLog>(&log);
        return o;
    }
    // A dynamic body with a solid circle, in space without gravity.
    eng::Rigidbody2D& mover(const std::string& name, glm::vec2 at, int layer = 0) {
        eng::SceneObject& o = make(name, at, layer);
        auto& rb = o.addComponent<eng::Rigidbody2D>();
        rb.setGravityScale(0);
        o.addComponent<eng::CircleCollider2D>().setRadius(0.5f);
        return rb;
    }
    // A static trigger box.
    eng::BoxCollider2D& zone(const std::string& name, glm::vec2 at, glm::vec2 size = {2, 2},
                             int layer = 0) {
        auto& box = make(name, at, layer).addComponent<eng::BoxCollider2D>();
        box.setSize(size);
        box.setIsTrigger(true);
        return box;
    }
    void frames(int n) { runner.frames(n); }
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    std::vector<std::string> log;  // outlives the world, which still reports exits as it goes
    eng::HeadlessRunner runner;
    eng::Physics2D* physics = nullptr;
};
