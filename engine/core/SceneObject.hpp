/*
 * Keeps the components of one object and answers typed lookups on it, its subtree and its
 * ancestors. A component built by addComponent() passes through attach() and is owned by the
 * object; lookups hand out plain pointers to it and pass over those marked destroyed. Subtree
 * searches follow the node's children and stop at an inactive object unless asked to go on. World
 * creates and copies objects by writing their private state directly.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Object.hpp"

namespace eng {

class World;

// A thing in a scene (or in a template): name, tag, layer, active flag, components and a node.
class SceneObject : public Object {
public:
    SceneObject(World& world, std::string name, bool isTemplate);
    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) {
        name_ = std::move(name);
        node_.noteHierarchyChange();
    }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31; components hear of it

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Node& node() { return node_; }
    const Node& node() const { return node_; }
    World& world() const { return *world_; }
    bool isTemplate() const { return template_; }
    bool isDestroyed() const { return destroyed_; }

    // A new child object in the same place (scene or template) as this one.
    SceneObject& createChild(std::string name);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the pointer moves away; it stays good when components_ grows, since only
        // the owning pointers are moved.
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& addComponentCopy(const Component& original);

    template <class T>
    T* getComponent() const {
        // The cast lets T be a base class, and the first match in list order wins. Destroyed
        // components can still be listed, hence the check.
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search of its whole branch, even below it where a child's
        // own flag is set. Templates are exempt, since createTemplate() leaves them inactive.
        if (!includeInactive && !activeInHierarchy_ && !template_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Node* c : node_.children())
            if (auto* t = c->object().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        // Starts at this object itself and pays no heed to active flags.
        for (const Node* n = &node_; n; n = n->parent())
            if (auto* t = n->object().getComponent<T>()) return t;
        return nullptr;
    }
    // Unlike the lookups, this can include destroyed components, so callers must check
    // isDestroyed().
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class TypeIndex;
    friend class Node;
    friend class Component;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !template_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        for (Node* c : node_.children())
            c->object().collectInChildren(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c);
    void hierarchyChanged();
    void refreshActive(bool parentActive);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_;
    bool destroyed_ = false;
    bool surviveLoad_ = false;
    // TypeIndex sorts by it, so it must be kept in step when the list is rearranged.
    size_t slot_ = 0;  // position in the world's list
    std::vector<std::unique_ptr<Component>> components_;
    Node node_;
};

}  // namespace eng
