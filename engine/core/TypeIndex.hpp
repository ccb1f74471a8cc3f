#pragma once
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.hpp"

namespace eng {

class Component;
class SceneObject;

// The world's live components by type, so that a lookup of every component of one type costs
// what is alive of that type instead of a walk of every object. A type is indexed from its
// first lookup on; from then on each component that joins the world is matched against the
// indexed types once per dynamic type, not once per component.
class TypeIndex {
public:
    // The component as the indexed type, or null when it is not one.
    using Matcher = void* (*)(Component&);
    struct Member {
        Handle handle;  // reads as gone once the component is freed
        Component* component;
        void* typed;  // the component as the indexed type
    };

    // The members of the type (indexed now from `live` if it was not yet), freed ones dropped,
    // in the order a walk of `live` would meet them: by object slot, then attachment order.
    const std::vector<Member>& members(const std::type_info& type, Matcher match,
                                       const std::vector<std::unique_ptr<SceneObject>>& live);

    // A live component was attached: it joins every indexed type it is one of.
    void componentAttached(Component& c);

private:
    struct Type {
        const std::type_info* type;
        Matcher match;
        std::vector<Member> members;
    };
    struct Known {
        size_t checked = 0;             // indexed types matched so far
        std::vector<uint32_t> matches;  // the indexed types this dynamic type is one of
    };

    void join(Type& t, Component& c);

    std::vector<Type> types_;
    std::unordered_map<const std::type_info*, Known> known_;
};

template <class T>
void* matchAs(Component& c) {
    return dynamic_cast<T*>(&c);
}

}  // namespace eng
