#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"

namespace eng {

class SceneObject;
class Node;

// Told of every change of a watched node's world transform, as it happens, so a system that
// mirrors a few nodes among many need not look at them every frame.
class TransformListener {
public:
    virtual void transformChanged(Node& node) = 0;

protected:
    ~TransformListener() = default;
};

// The placement of a scene object in its tree: parent, ordered children and a local transform.
class Node : public Object {
public:
    explicit Node(SceneObject& owner) : owner_(&owner) {}
    Node(const Node&) = delete;
    ~Node() override;

    SceneObject& object() const { return *owner_; }

    Node* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int index) const;  // null outside [0, childCount)
    const std::vector<Node*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    Node* root();
    bool isChildOf(const Node* ancestor) const;  // true for itself too
    Node* find(std::string_view name) const;     // a direct child by name
    // The first node so named below this one, depth first, children in order; the active form
    // passes over inactive nodes and all that lies below them, as a player sees the tree.
    Node* findBelow(std::string_view name) const;
    Node* findActiveBelow(std::string_view name) const;

    // keepWorld keeps the world placement; otherwise the local values stay as they are.
    void setParent(Node* parent, bool keepWorld = true);

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& r);
    void setLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& r);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;
    void setUp(const glm::vec3& direction);  // turns the node so that up points along direction

    const glm::mat4& localToWorld() const;
    const glm::mat4& worldToLocal() const;
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& d) const;

    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
    void rotate(const glm::vec3& eulerDegrees);  // about the node's own axes

    // Bumped whenever this node's world transform changes, for systems that mirror it.
    uint64_t version() const { return version_; }
    // Bumped whenever the tree from this node down gains, loses, reorders or renames a node, for
    // what finds nodes by name below it.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // Listeners must remove themselves before they or the node go; one added twice is told
    // twice and must be removed twice.
    void addListener(TransformListener* listener);
    void removeListener(TransformListener* listener);

private:
    friend class SceneObject;
    friend class World;
    void markDirty();
    void detachFromParent();
    void noteHierarchyChange();  // this node and its ancestors
    Node* searchBelow(std::string_view name, bool activeOnly) const;

    SceneObject* owner_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
    mutable glm::mat4 inverse_{1.0f};  // worldToLocal, kept while the node stays put
    mutable bool inverseDirty_ = true;
    uint64_t version_ = 0;
    uint64_t hierarchyVersion_ = 0;
    std::vector<TransformListener*> listeners_;
};

}  // namespace eng
