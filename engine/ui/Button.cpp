/*
 * Decides whether a button reacts and how it looks, from its own flags and the CanvasGroups met
 * while walking up the node tree. Pointer down and up only change the pressed state that tint
 * reads; handlers run from click alone, which checks usability again.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace eng::ui {

bool groupsInteractable(const SceneObject& object) {
    for (const Node* n = &object.node(); n; n = n->parent())
        for (auto* g : n->object().getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

// Groups of 0.5 and 0.5 give 0.25; a disabled group counts as 1.
float groupAlpha(const SceneObject& object) {
    float a = 1;
    for (const Node* n = &object.node(); n; n = n->parent())
        for (auto* g : n->object().getComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

void Button::click() {
    if (!interactable || !isActiveAndEnabled() || !groupsInteractable(object())) return;
    // A handler may destroy this button or add handlers: run a copy and stop once it is gone.
    const auto handlers = onClick_;
    Ref<Button> self(this);
    for (const auto& h : handlers) {
        if (!self || self->isDestroyed()) break;
        if (h) h();
    }
}

// Disabled outranks pressed, and pressed outranks hovered.
Color Button::tint(bool hovered) const {
    if (!interactable || !groupsInteractable(object())) return disabledColor;
    if (pressed_) return pressedColor;
    return hovered ? highlightedColor : normalColor;
}

void Button::onPointerDown(const PointerEventData&) {
    if (interactable) pressed_ = true;
}
void Button::onPointerUp(const PointerEventData&) {
    pressed_ = false;
}
void Button::onPointerClick(const PointerEventData&) {
    click();
}

}  // namespace eng::ui
