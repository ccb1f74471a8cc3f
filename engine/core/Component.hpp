#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace eng {

class SceneObject;
class Node;
class World;
class Collider2D;

// A behaviour attached to a scene object. The world calls the lifecycle methods in the order of
// a frame; components on templates are never called.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // copies settings, never run-time state
    ~Component() override;

    SceneObject& object() const { return *owner_; }
    Node& node() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    // Lifecycle, in the order the world calls them.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}
    // The owner's layer changed (colliders refilter).
    virtual void onLayerChanged() {}

    // Every Ref the component holds, so that copies point into the copied tree.
    virtual void visitRefs(RefVisitor& /*visit*/) {}
    virtual std::unique_ptr<Component> clone() const = 0;

    // Routines run until they finish, are stopped, their component is destroyed or its object
    // is deactivated. The routine runs at once up to its first wait.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineId id) const;

    // Calls fn after delay seconds of scaled time, unless the component is destroyed first.
    void invoke(std::function<void()> fn, float delay);
    void cancelInvokes();

private:
    friend class SceneObject;
    friend class World;
    friend class RoutineScheduler;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not since
    bool destroyed_ = false;     // destruction requested
    bool wantsStart_ = false;
    int routineCount_ = 0;
    size_t listIndex_ = 0;  // position in the world's component list
};

// Supplies clone() for a concrete component through its copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng
