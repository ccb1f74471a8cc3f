/*
 * Keeps a tree of nodes with local transforms and works out world placement on demand. Setters
 * store local values and call markDirty, which flags the node and its subtree; localToWorld and
 * worldToLocal rebuild their cached matrices when next read. World-space setters convert into the
 * parent's space and then use the local ones. Structural changes bump a separate counter on the
 * node and its ancestors.
 */
#include "engine/core/Node.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Euler.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"

namespace eng {

// Children are not deleted, only cut loose, so none keeps a pointer to a freed parent.
Node::~Node() {
    detachFromParent();
    for (Node* c : children_)
        c->parent_ = nullptr;
}

Node* Node::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Node::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The index counts places after this node was taken out: moving A to 2 in A, B, C gives B, C,
    // A. Larger values land at the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    parent_->noteHierarchyChange();
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return n;
}

bool Node::isChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

Node* Node::find(std::string_view name) const {
    for (Node* c : children_)
        if (c->object().name() == name) return c;
    return nullptr;
}

Node* Node::findBelow(std::string_view name) const {
    return searchBelow(name, false);
}

Node* Node::findActiveBelow(std::string_view name) const {
    return searchBelow(name, true);
}

// Tests a child, then its whole subtree, before the next sibling. With activeOnly an inactive
// child is skipped together with its subtree; the starting node's own state is not looked at.
Node* Node::searchBelow(std::string_view name, bool activeOnly) const {
    for (Node* c : children_) {
        if (activeOnly && !c->object().activeSelf()) continue;
        if (c->object().name() == name) return c;
        if (Node* found = c->searchBelow(name, activeOnly)) return found;
    }
    return nullptr;
}

void Node::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Runs while parent_ is still set, so the old ancestors see the loss.
    parent_->noteHierarchyChange();
    parent_ = nullptr;
}

void Node::noteHierarchyChange() {
    for (Node* n = this; n; n = n->parent_)
        ++n->hierarchyVersion_;
}

void Node::addListener(TransformListener* listener) {
    listeners_.push_back(listener);
}

void Node::removeListener(TransformListener* listener) {
    // Removes one registration at most; an unknown listener is ignored.
    if (auto it = std::find(listeners_.begin(), listeners_.end(), listener); it != listeners_.end())
        listeners_.erase(it);
}

void Node::setParent(Node* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(this)) return;  // a node cannot become its own descendant
    glm::vec3 p{}, s{};
    glm::quat r{};
    // Read before detaching, because rotation and scale are gathered by walking the old parent
    // chain.
    if (keepWorld) {
        p = position();
        r = rotation();
        s = lossyScale();
    }
    detachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    // detachFromParent told the old ancestors; this tells the node and its new ones.
    noteHierarchyChange();
    if (keepWorld) {
        const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale per axis: world scale 6 under a parent of 2 becomes
        // local 3. An axis where the parent's scale is 0 takes the world value, avoiding a
        // division by zero.
        localScale_ = glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                                ps.z != 0 ? s.z / ps.z : s.z);
        localRotation_ = parent ? glm::inverse(parent->rotation()) * r : r;
        localPosition_ = parent ? parent->inverseTransformPoint(p) : p;
    }
    markDirty();
    owner_->hierarchyChanged();
}

void Node::markDirty() {
    ++version_;
    // Set before the early return below, along with the version and listener calls, so repeated
    // changes still reach this node's own watchers.
    inverseDirty_ = true;
    owner_->world().noteTransformChange();
    for (TransformListener* l : listeners_)
        l->transformChanged(*this);
    // Reading any node's world matrix cleans its ancestors first, so a node still dirty has
    // had nothing below it read since it was last marked: its subtree is dirty and was told
    // already, and a second change in a row stops here instead of walking it again.
    if (dirty_) return;
    dirty_ = true;
    for (Node* c : children_)
        c->markDirty();
}

void Node::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Node::setLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    markDirty();
}

void Node::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

glm::vec3 Node::localEulerAngles() const {
    return quatToEuler(localRotation_);
}

void Node::setLocalEulerAngles(const glm::vec3& d) {
    setLocalRotation(eulerToQuat(d));
}

const glm::mat4& Node::localToWorld() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                          glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
        // The recursion cleans every dirty ancestor first, which the early return in markDirty
        // relies on.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

const glm::mat4& Node::worldToLocal() const {
    const glm::mat4& world = localToWorld();
    // Has its own flag because reading localToWorld clears dirty_ without refreshing the inverse.
    if (inverseDirty_) {
        inverse_ = glm::inverse(world);
        inverseDirty_ = false;
    }
    return inverse_;
}

glm::vec3 Node::position() const {
    return glm::vec3(localToWorld()[3]);
}

void Node::setPosition(const glm::vec3& p) {
    // With an unrotated parent at x = 10 and scale 2, a world x of 14 is stored as local 2.
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

// Multiplies the local rotations up the chain, each parent on the left, instead of taking the
// matrix apart, so scale does not disturb the result.
glm::quat Node::rotation() const {
    glm::quat r = localRotation_;
    for (const Node* n = parent_; n; n = n->parent_)
        r = n->localRotation_ * r;
    return r;
}

void Node::setRotation(const glm::quat& r) {
    // Undoes the parent's rotation, since rotation() puts it back on the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

glm::vec3 Node::eulerAngles() const {
    return quatToEuler(rotation());
}

void Node::setEulerAngles(const glm::vec3& d) {
    setRotation(eulerToQuat(d));
}

// A per-axis product of local scales that ignores rotations between the levels, so it is only
// approximate when a rotated node sits under an unevenly scaled one.
glm::vec3 Node::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Node* n = parent_; n; n = n->parent_)
        s *= n->localScale_;
    return s;
}

glm::vec3 Node::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Node::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Node::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}

void Node::setUp(const glm::vec3& direction) {
    const float len = glm::length(direction);
    // A direction of almost no length cannot be normalized, so the node stays as it is.
    if (len < 1e-12f) return;
    // The shortest turn from world up replaces the whole rotation; any earlier spin about the up
    // axis is lost.
    setRotation(glm::rotation(glm::vec3(0, 1, 0), direction / len));
}

glm::vec3 Node::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Node::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}

// Applies rotation only, so position and scale have no effect and the length is kept.
glm::vec3 Node::transformDirection(const glm::vec3& d) const {
    return rotation() * d;
}

glm::vec3 Node::inverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Node::rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right applies the new turn in the node's own frame; setLocalRotation
    // normalizes the product, so rounding does not build up over many calls.
    setLocalRotation(localRotation_ * eulerToQuat(eulerDegrees));
}

}  // namespace eng
