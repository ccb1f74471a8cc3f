/*
 * Looks up an object's rectangle so that callers need not check for a RectTransform.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/SceneObject.hpp"

namespace eng::ui {

glm::vec4 localRectOf(const SceneObject& object) {
    if (auto* r = object.getComponent<RectTransform>()) return r->localRect();
    return {-50, -50, 50, 50};
}

}  // namespace eng::ui
