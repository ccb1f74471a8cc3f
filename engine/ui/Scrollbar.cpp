/*
 * Keeps a value from 0 to 1 and a handle in step with it. Pointer events go through moveTo, which
 * turns a position into a value for setValue; that stores it, places the handle and then tells the
 * listeners.
 */
#include "engine/ui/Scrollbar.hpp"

#include <algorithm>

#include <glm/matrix.hpp>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng::ui {

void Scrollbar::setValueWithoutNotify(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
    updateHandle();
}

void Scrollbar::setValue(float v) {
    const float old = value_;
    setValueWithoutNotify(v);
    // Compared after clamping: at 1, setting 1.5 calls no handler.
    if (value_ == old) return;
    // A copy, so a handler may change the list during the loop.
    const auto handlers = onValueChanged_;
    for (const auto& h : handlers)
        if (h) h(value_);
}

void Scrollbar::updateHandle() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    const glm::vec4 r = localRectOf(object());
    const bool horizontal = direction == Direction::LeftToRight;
    const float length = horizontal ? r.z - r.x : r.w - r.y;
    const float s = std::clamp(size, 0.0f, 1.0f);
    const float handleLen = length * s;
    // The handle stays within the bar: for x from -100 to 100 and size 0.25 it is 50 long, and its
    // centre runs from -75 to 75.
    const float centre =
        (horizontal ? r.x : r.y) + handleLen * 0.5f + (length - handleLen) * value_;
    h->pivot = {0.5f, 0.5f};
    glm::vec3 p = h->node().localPosition();
    if (horizontal) {
        h->size = {handleLen, r.w - r.y};
        p.x = centre;
        p.y = (r.y + r.w) * 0.5f;
    } else {
        h->size = {r.z - r.x, handleLen};
        p.y = centre;
        p.x = (r.x + r.z) * 0.5f;
    }
    h->node().setLocalPosition(p);
}

void Scrollbar::moveTo(const PointerEventData& e) {
    if (!interactable || !groupsInteractable(object())) return;
    UiSystem* ui = world().system<UiSystem>();
    if (!ui) return;
    const glm::vec2 local = ui->screenToLocal(node(), e.position);
    const glm::vec4 r = localRectOf(object());
    const bool horizontal = direction == Direction::LeftToRight;
    const float length = horizontal ? r.z - r.x : r.w - r.y;
    const float handleLen = length * std::clamp(size, 0.0f, 1.0f);
    const float travel = length - handleLen;
    // A handle as long as the bar cannot move, and the division below needs a positive travel.
    if (travel <= 0) return;
    const float start = (horizontal ? r.x : r.y) + handleLen * 0.5f;
    // The inverse of updateHandle, bringing the handle's centre to the pointer; setValue clamps
    // positions past the ends.
    setValue(((horizontal ? local.x : local.y) - start) / travel);
}

void Scrollbar::onPointerDown(const PointerEventData& e) {
    moveTo(e);
}
void Scrollbar::onBeginDrag(const PointerEventData& e) {
    moveTo(e);
}
void Scrollbar::onDrag(const PointerEventData& e) {
    moveTo(e);
}

}  // namespace eng::ui
