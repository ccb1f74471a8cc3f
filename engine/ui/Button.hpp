#pragma once
#include <functional>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace eng::ui {

// Calls its handlers when pressed and released over it. The Graphic on the same object is
// tinted by state: normal, highlighted (pointer over it), pressed, disabled.
class Button : public ComponentOf<Button>,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Handlers run in the order added; a handler may destroy the button.
    void addListener(std::function<void()> onClick) { onClick_.push_back(std::move(onClick)); }
    void removeAllListeners() { onClick_.clear(); }
    void click();  // as if pressed, when interactable

    bool isPressed() const { return pressed_; }
    // The tint for the current state; the UI system applies it each frame.
    Color tint(bool hovered) const;

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerClick(const PointerEventData& e) override;
    void onDisable() override { pressed_ = false; }

private:
    std::vector<std::function<void()>> onClick_;
    bool pressed_ = false;
};

// True when the object and the groups above it let it be used.
bool groupsInteractable(const SceneObject& object);

}  // namespace eng::ui
