#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace eng {

class SceneObject;
class Node;
class World;
class Collider2D;

// The optional hooks a component type overrides. The world keeps one list per frame phase with
// only the components whose type has that hook, and the physics system tells trigger events only
// to components that have the trigger hooks, so an idle component costs nothing per frame.
enum ComponentHook : uint8_t {
    kHookFixedUpdate = 1 << 0,
    kHookUpdate = 1 << 1,
    kHookLateUpdate = 1 << 2,
    kHookTriggers = 1 << 3,  // onTriggerEnter2D or onTriggerExit2D
};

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
    // The ComponentHook bits of the concrete type; ComponentOf works them out at compile time.
    virtual uint8_t hooks() const = 0;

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
    friend class TypeIndex;
    friend class RoutineScheduler;
    friend class ActiveLists;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not since
    bool destroyed_ = false;     // destruction requested
    bool wantsStart_ = false;
    bool listed_ = false;  // in the world's phase lists, or waiting to join them
    uint8_t hooks_ = 0;    // hooks(), read once when attached to a live object
    int routineCount_ = 0;
    uint32_t listStamp_ = 0;    // tells a stale wait to join the lists from the latest
    uint32_t invokeCount_ = 0;  // pending invokes of the current epoch
    uint32_t invokeEpoch_ = 0;  // bumped by cancelInvokes, so cancelled invokes read as stale
    uint64_t order_ = 0;        // attachment order: the phase lists keep it
};

namespace detail {
// A hook is overridden when the member found from Derived is no longer Component's own. Derived
// must make its overrides reachable (public, or befriend ComponentOf).
template <class Derived>
constexpr uint8_t hooksOf() {
    uint8_t h = 0;
    if (!std::is_same_v<decltype(&Derived::fixedUpdate), void (Component::*)()>)
        h |= kHookFixedUpdate;
    if (!std::is_same_v<decltype(&Derived::update), void (Component::*)()>) h |= kHookUpdate;
    if (!std::is_same_v<decltype(&Derived::lateUpdate), void (Component::*)()>)
        h |= kHookLateUpdate;
    if (!std::is_same_v<decltype(&Derived::onTriggerEnter2D), void (Component::*)(Collider2D&)> ||
        !std::is_same_v<decltype(&Derived::onTriggerExit2D), void (Component::*)(Collider2D&)>)
        h |= kHookTriggers;
    return h;
}
}  // namespace detail

// Supplies clone() and hooks() for a concrete component through its copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    uint8_t hooks() const override { return detail::hooksOf<Derived>(); }
};

}  // namespace eng
