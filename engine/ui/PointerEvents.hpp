#pragma once
#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"

namespace eng::ui {

// What a pointer (a touch or the mouse) is doing, in screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0};
    glm::vec2 delta{0};
    glm::vec2 pressPosition{0};
    bool dragging = false;
};

// Components take part in pointer events by also deriving from these. The UI system looks for
// the handler on the object under the pointer and then on its parents, separately per event.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEventData& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& e) = 0;
};

// Pointer callbacks as functions, for code that would rather not derive a component.
class DragEvents : public ComponentOf<DragEvents>,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    std::function<void(const PointerEventData&)> pointerDown, beginDrag, drag, endDrag;
    void onPointerDown(const PointerEventData& e) override {
        if (pointerDown) pointerDown(e);
    }
    void onBeginDrag(const PointerEventData& e) override {
        if (beginDrag) beginDrag(e);
    }
    void onDrag(const PointerEventData& e) override {
        if (drag) drag(e);
    }
    void onEndDrag(const PointerEventData& e) override {
        if (endDrag) endDrag(e);
    }
};

}  // namespace eng::ui
