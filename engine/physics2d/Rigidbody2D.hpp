#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"

namespace eng {

class Collider2D;
class Physics2D;

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A body moved by the physics world. Its node and the body follow each other: a node moved by
// game code is teleported before the next step, and after each step a moving body writes its
// x, y and rotation about z back to the node (z, the height, is left alone).
// The mass is fixed (1 by default); centre of mass and inertia come from the solid colliders.
class Rigidbody2D : public ComponentOf<Rigidbody2D> {
public:
    Rigidbody2D();
    Rigidbody2D(const Rigidbody2D& other);  // settings only
    ~Rigidbody2D() override;

    BodyType2D bodyType() const { return type_; }
    void setBodyType(BodyType2D type);
    bool isKinematic() const { return type_ == BodyType2D::Kinematic; }
    void setIsKinematic(bool kinematic);

    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // A bullet is a fast, small body: Box2D keeps it from tunnelling through solid bodies, and
    // each step its colliders sweep the path they moved along, so a trigger pair it passed
    // through between two steps still gets its enter and its exit.
    bool isBullet() const { return bullet_; }
    void setBullet(bool bullet);

    glm::vec2 velocity() const;
    void setVelocity(glm::vec2 velocity);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    glm::vec2 position() const;
    void setPosition(glm::vec2 position);  // moves the node too
    float rotation() const;                // degrees about z
    void setRotation(float degrees);       // turns the node too

    // Forces act on dynamic bodies only, through the centre of mass.
    void addForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(glm::vec2 force, glm::vec2 worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    glm::vec2 centerOfMass() const;       // in the body's frame
    glm::vec2 worldCenterOfMass() const;  // in the world
    float inertia() const;

    bool isSimulated() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2D;
    friend class Collider2D;

    void applySettings();
    void updateMass();

    BodyType2D type_ = BodyType2D::Dynamic;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    bool bullet_ = false;
    glm::vec2 velocity_{0.0f};  // kept while there is no body
    float angularVelocity_ = 0;

    // Run-time state, never copied; in detail/Box2DState.hpp.
    struct Runtime;
    std::unique_ptr<Runtime> rt_;
};

}  // namespace eng
