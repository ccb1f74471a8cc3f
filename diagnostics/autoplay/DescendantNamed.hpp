#pragma once
#include <string_view>

#include "engine/core/Node.hpp"
#include "engine/core/SceneObject.hpp"

namespace content {

// The first object named name anywhere below node, depth first in child order; null when none.
inline eng::SceneObject* descendantNamed(eng::Node& node, std::string_view name) {
    for (eng::Node* child : node.children()) {
        if (child->object().name() == name) return &child->object();
        if (eng::SceneObject* found = descendantNamed(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace content
