#pragma once
#include "engine/core/Component.hpp"

namespace eng::ui {

// Fades and blocks a whole subtree: alpha multiplies with the groups above it.
class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    explicit CanvasGroup(float alpha = 1) : alpha(alpha) {}
    float alpha = 1;
    bool interactable = true;    // false stops buttons and scroll bars below
    bool blocksRaycasts = true;  // false hides the subtree from the hit test
};

// The product of the alphas of the enabled groups on the object and above it.
float groupAlpha(const SceneObject& object);

}  // namespace eng::ui
