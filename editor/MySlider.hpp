#pragma once
#include <functional>

#include "core/SessionState.hpp"
#include "editor/ISliderController.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace eng::ui {
class Text;
}

// A horizontal slider of eleven steps, 0.5 to 1.5 by 0.1, centred at 1. Its first child is the
// marker (the knob), whose local x shows the value; the slider's own canvas width is the track.
// Every change is told to MySlider::Shared::get().sliderController, after
// MySlider::Shared::get().current names the slider.
//
// Positions along the track (positionX, the pointer's x) are taken in the parent's space, the
// space the slider's own width is measured in: the canvas scales its widgets (the interface
// scale), and a track measured in scaled units against an unscaled width would miss the pointer.
class MySlider : public eng::ComponentOf<MySlider>,
                 public eng::ui::PointerDownHandler,
                 public eng::ui::BeginDragHandler,
                 public eng::ui::DragHandler,
                 public eng::ui::EndDragHandler {
public:
    using ISliderController = ::ISliderController;

    static constexpr float minValue = 0.5f;
    static constexpr float maxValue = 1.5f;
    static constexpr int amountOfSteps = 10;
    static constexpr float valueDiffrence = 1.0f;

    float value = 1;
    eng::Ref<eng::Node> marker;
    float halfWidth = 0;
    float positionX = 0;
    float size = 0;
    // Shows the step beside the track ("-2", "0", "+3"); optional.
    eng::Ref<eng::ui::Text> valueText;
    // Called whenever a drag or a step moves the knob to another step (a tick to hear).
    std::function<void()> stepped;

    // The slider being dragged, and who hears of its changes: the session's.
    struct Shared : SessionState<Shared> {
        eng::Ref<MySlider> current;
        ISliderController* sliderController = nullptr;
    };

    // x rounded to the nearest whole number, a half going to the even neighbour.
    static float RoundHalfEven(float x);
    // The step (0 to 10) a value stands for.
    static int StepOf(float value);

    void start() override;

    void BeginDrag();
    // The pointer's x (in the same space as positionX): moves to the step under it.
    void Drag(float pointerWorldX);
    // Drag at the pointer's current place, through the canvas under it.
    void Drag();
    void RestoreValue();
    void SetValue(float newValue);
    // One step up or down (keys and pad), told as a slide of its own; nothing at the ends.
    void Step(int direction);

    void onPointerDown(const eng::ui::PointerEventData& e) override;
    void onBeginDrag(const eng::ui::PointerEventData& e) override;
    void onDrag(const eng::ui::PointerEventData& e) override;
    void onEndDrag(const eng::ui::PointerEventData& e) override;
    void onDestroy() override;
    void visitRefs(eng::RefVisitor& v) override {
        v(marker);
        v(valueText);
    }

private:
    // Moves to s (0 to 1 in tenths) unless already there; false when nothing changed.
    bool MoveTo(float s);
    void ShowValue();
    float PointerWorldX(glm::vec2 screenPoint) const;
};
