// How objects and components leave the world: marked now, freed at the end of the frame, with
// every callback run before any memory goes.
#include <algorithm>
#include <vector>

#include "engine/core/World.hpp"

namespace eng {

void World::destroy(SceneObject& object, float delay) {
    if (object.isTemplate() || object.destroyed_) return;
    if (delay > 0) {
        TimerQueue::Timer t;
        t.target = object.handle();
        t.targetIsObject = true;
        timers_.push(time_.time + delay, std::move(t));
        return;
    }
    // Refs stay valid until the end of the frame; then the tree goes. Until then nothing in it
    // is updated any more.
    unlistTree(object);
    pendingDestroy_.push_back(object.handle());
}

void World::unlistTree(SceneObject& root) {
    root.destroyed_ = true;
    for (auto& c : root.components_)
        active_.remove(*c);
    for (Node* child : root.node().children())
        unlistTree(child->object());
}

void World::destroy(Component& component, float delay) {
    if (!component.owner_ || component.owner_->isTemplate() || component.destroyed_) return;
    if (delay > 0) {
        TimerQueue::Timer t;
        t.target = component.handle();
        timers_.push(time_.time + delay, std::move(t));
        return;
    }
    component.destroyed_ = true;
    active_.remove(component);
    pendingDestroy_.push_back(component.handle());
}

void World::destroyImmediate(SceneObject& object) {
    if (object.isTemplate()) return;
    freeTree(object);
}

void World::dontDestroyOnLoad(SceneObject& object) {
    object.node().root()->object().surviveLoad_ = true;
}

void World::finishComponent(Component& c) {
    active_.remove(c);
    c.destroyed_ = false;  // let onDisable see a normal component
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.onDisable();
    }
    routines_.stopAll(c);
    cancelInvokes(c);
    if (c.awoken_) c.onDestroy();
    c.destroyed_ = true;
    // Its callbacks may have enabled it again; the lists must not keep what is about to go.
    active_.remove(c);
    cancelInvokes(c);
}

void World::freeTree(SceneObject& object) {
    // Callbacks first, for the whole subtree, then the memory, children before parents.
    std::vector<SceneObject*> order;
    auto collect = [&](auto& self, SceneObject& o) -> void {
        order.push_back(&o);
        for (Node* c : o.node_.children())
            self(self, c->object());
    };
    collect(collect, object);
    for (SceneObject* o : order) {
        o->destroyed_ = true;
        for (size_t i = 0; i < o->components_.size(); ++i)
            finishComponent(*o->components_[i]);
    }
    object.node_.detachFromParent();
    // The whole subtree goes: unlink it here, so freeing each node does not search its
    // parent's child list (a map root has thousands of children).
    for (SceneObject* o : order) {
        for (Node* c : o->node_.children_)
            c->parent_ = nullptr;
        o->node_.children_.clear();
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* o = *it;
        const size_t slot = o->slot_;
        if (slot >= live_.size() || live_[slot].get() != o) continue;
        std::unique_ptr<SceneObject> owned = std::move(live_[slot]);
        if (slot != live_.size() - 1) {
            live_[slot] = std::move(live_.back());
            live_[slot]->slot_ = slot;
        }
        live_.pop_back();
        owned.reset();
    }
}

void World::flushDestroys() {
    while (!pendingDestroy_.empty()) {
        std::vector<Handle> batch;
        batch.swap(pendingDestroy_);
        for (Handle h : batch) {
            Object* o = Object::resolve(h);
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o)) {
                freeTree(*so);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                SceneObject& owner = c->object();
                finishComponent(*c);
                std::erase_if(owner.components_, [c](auto& p) { return p.get() == c; });
            }
        }
    }
}

}  // namespace eng
