/*
 * Keeps an object's effective active state in step with its own flag and its ancestors, and passes
 * changes on to the world and the components. setActive goes through hierarchyChanged to
 * refreshActive, which stops at an object whose state stays the same, since its children would get
 * the same answer as before.
 */
#include "engine/core/SceneObject.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace eng {

SceneObject::SceneObject(World& world, std::string name, bool isTemplate)
    : world_(&world), name_(std::move(name)), template_(isTemplate), node_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    if (layer == layer_) return;
    layer_ = layer;
    if (template_) return;
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->isDestroyed()) components_[i]->onLayerChanged();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    hierarchyChanged();
}

void SceneObject::hierarchyChanged() {
    if (template_) return;
    const Node* p = node_.parent();
    refreshActive(p ? p->object().activeInHierarchy() : true);
}

void SceneObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !template_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        // Counted by index, with the size read anew each turn, so a component attached during the
        // loop cannot invalidate it.
        for (size_t i = 0; i < components_.size(); ++i)
            world_->refreshComponent(*components_[i]);
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            world_->refreshComponent(c);
            // After the refresh, so that routines started by it are stopped as well.
            world_->routines().stopAll(c);
        }
    }
    // Copied so that the loop survives changes to the child list made while a child refreshes.
    const std::vector<Node*> children = node_.children();
    for (Node* c : children)
        c->object().refreshActive(activeInHierarchy_);
}

SceneObject& SceneObject::createChild(std::string name) {
    SceneObject& child = world_->newObject(std::move(name), template_);
    child.node().setParent(&node_, false);
    return child;
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.owner_ = this;
    components_.push_back(std::move(c));
    if (template_) return;
    world_->componentAttached(ref);
    world_->refreshComponent(ref);
}

Component& SceneObject::addComponentCopy(const Component& original) {
    auto copy = original.clone();
    Component& ref = *copy;
    attach(std::move(copy));
    return ref;
}

}  // namespace eng
