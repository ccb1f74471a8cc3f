/*
 * Creates a child with a rectangle of the given size and places it relative to its parent, at zero
 * depth.
 */
#include "content/ui/UiNode.hpp"

#include "engine/ui/RectTransform.hpp"

namespace content {

eng::SceneObject& uiNode(eng::SceneObject& parent, const char* name, glm::vec2 pos,
                         glm::vec2 size) {
    eng::SceneObject& o = parent.createChild(name);
    o.addComponent<eng::ui::RectTransform>(size);
    o.node().setLocalPosition({pos, 0});
    return o;
}

}  // namespace content
