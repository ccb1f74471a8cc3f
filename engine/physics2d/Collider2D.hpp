#pragma once
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/physics2d/Shapes2D.hpp"

namespace eng {

class Physics2D;
class Rigidbody2D;

// Base of the 2D colliders. A collider joins the nearest enabled Rigidbody2D above it (or on its
// own object); without one it is static and gets a body of its own. Its layer is its object's
// layer; its shape follows its node's position, rotation about z and scale (x, y).
// Needs a Physics2D system in the world; without one it stays inert.
class Collider2D : public Component {
public:
    static constexpr int kMaxShapes = 3;

    Collider2D();
    Collider2D(const Collider2D& other);  // settings only: a copy has no body of its own yet
    ~Collider2D() override;

    glm::vec2 offset() const { return offset_; }
    void setOffset(glm::vec2 offset);
    bool isTrigger() const { return trigger_; }
    void setIsTrigger(bool trigger);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    int layer() const;
    // The body this collider is part of, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // World box around the collider as its node stands now.
    Bounds2D bounds() const;
    bool overlapPoint(glm::vec2 worldPoint) const;
    // True while the collider is in the physics world (enabled, active, with a Physics2D).
    bool isSimulated() const;
    // Colliders touching this one now (up to maxCount), see Physics2D::contacts.
    std::vector<Collider2D*> contacts(int maxCount, uint32_t layerMask = 0xFFFFFFFFu,
                                      bool includeTriggers = true) const;

    // The primitives of this collider for a node-space → frame map.
    virtual int shapes(const glm::mat3& nodeToFrame, Shape2D* out) const = 0;
    // Its matter, for the centre of mass and inertia of its body.
    virtual MassPiece mass(const glm::mat3& nodeToFrame) const;

    void onEnable() override;
    void onDisable() override;
    void onLayerChanged() override;

protected:
    // Derived setters call this after a change of geometry.
    void geometryChanged();

private:
    friend class Physics2D;
    friend class Rigidbody2D;
    friend class ContactTracker;

    glm::vec2 offset_{0.0f};
    bool trigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;

    // Run-time state, never copied. What every step reads is kept here; the rest, with the
    // Box2D side, in detail/Box2DState.hpp.
    uint64_t builtVersion_ = 0;  // the node version the fixtures were built for
    int layer_ = 0;              // the layer the contact filter sees
    struct Runtime;
    std::unique_ptr<Runtime> rt_;
};

}  // namespace eng
