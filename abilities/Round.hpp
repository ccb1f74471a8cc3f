#pragma once
#include <glm/vec3.hpp>
#include <memory>

#include "abilities/Shooting.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"

// A spike in flight. It flies straight through plants, terrain and its own shooter, and ends in
// the first other creature it meets or after its lifetime.
class Round : public eng::ComponentOf<Round> {
public:
    eng::Ref<Creature> creature;  // the shooter
    std::shared_ptr<Shooting::Data> data;
    glm::vec3 direction{0};  // the velocity
    static constexpr int lifeTime = 5;

    void Begin(Creature& shooter, std::shared_ptr<Shooting::Data> data, glm::vec3 velocity);

    void update() override;
    void onTriggerEnter2D(eng::Collider2D& other) override;
    void visitRefs(eng::RefVisitor& v) override {
        v(creature);
        v(body_);
    }

private:
    eng::Ref<eng::Rigidbody2D> body_;
};
