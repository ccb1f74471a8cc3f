#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng::ui {

// A bar with a handle: value 0..1 runs from left to right (or bottom to top). Pressing or
// dragging on the bar moves the handle under the pointer. The handle is a child node whose
// position and length the scroll bar sets from value and size.
class Scrollbar : public ComponentOf<Scrollbar>,
                  public PointerDownHandler,
                  public BeginDragHandler,
                  public DragHandler {
public:
    enum class Direction { LeftToRight, BottomToTop };

    Direction direction = Direction::LeftToRight;
    float size = 0.2f;  // the handle's share of the bar, 0..1
    bool interactable = true;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    // Clamped to 0..1; handlers hear of real changes only.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    void addListener(std::function<void(float)> onChange) {
        onValueChanged_.push_back(std::move(onChange));
    }

    // Places the handle for the current value and size.
    void updateHandle();

    void onPointerDown(const PointerEventData& e) override;
    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void visitRefs(RefVisitor& visit) override { visit(handleRect); }
    void start() override { updateHandle(); }

private:
    void moveTo(const PointerEventData& e);
    float value_ = 0;
    std::vector<std::function<void(float)>> onValueChanged_;
};

}  // namespace eng::ui
