#pragma once
// A stage-like 2D world built twice: once through the engine's components and once straight in
// Box2D, body for body and fixture for fixture, so that the cost of the wrapper shows.
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"

namespace bench {

struct StageLayout {
    struct Circle {
        glm::vec2 at;
        float radius;
    };
    std::vector<glm::vec2> creatures;  // capsule 1 x 2.4 with a sensor circle of radius 6
    std::vector<Circle> plants;        // static trigger circles
    std::vector<Circle> mushrooms;     // static trigger circles
    std::vector<glm::vec2> terrain;    // static 2 x 2 boxes
    struct Wall {
        glm::vec2 at, size;
        bool horizontal;
    };
    std::vector<Wall> walls;  // static capsules around the map

    static StageLayout make();  // 12 creatures, 60 plants, 50 mushrooms, 400 boxes, 4 walls
};

// What every creature does at a given step: the same for both worlds.
glm::vec2 creatureVelocity(int creature, int step);
float creatureRotation(int creature, int step);  // degrees

class EngineStage {
public:
    explicit EngineStage(const StageLayout& layout);
    ~EngineStage();
    void step(int index);
    // Something unrelated moves every frame, as the game's models do: the physics sync can no
    // longer skip its scan.
    bool touchUnrelatedNode = false;
    int events = 0;
    float inertia() const { return bodies_.front()->inertia(); }
    glm::vec2 position(int i) const { return bodies_[i]->position(); }
    int creatureCount() const { return static_cast<int>(bodies_.size()); }

private:
    std::unique_ptr<eng::World> world_;
    eng::Physics2D* physics_ = nullptr;
    std::vector<eng::Rigidbody2D*> bodies_;
    eng::SceneObject* model_ = nullptr;
};

class RawStage : public b2ContactListener {
public:
    RawStage(const StageLayout& layout, float creatureInertia);
    void step(int index);
    void BeginContact(b2Contact* c) override;
    void EndContact(b2Contact* c) override;
    // The trigger callbacks the engine's world makes for the same touches: one enter and one
    // exit per pair of colliders (a capsule is three fixtures), told to each side that listens.
    int events = 0;
    glm::vec2 position(int i) const {
        return {bodies_[i]->GetPosition().x, bodies_[i]->GetPosition().y};
    }

private:
    void touch(b2Contact* c, int change);

    b2World world_{b2Vec2(0, 0)};
    std::vector<b2Body*> bodies_;
    std::map<std::pair<uintptr_t, uintptr_t>, int> touching_;  // fixture contacts per pair
};

}  // namespace bench
