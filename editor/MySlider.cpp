/*
 * Turns pointer positions and single steps into one of eleven values, moves the knob and label to
 * match, and tells the shared listener. The pointer handlers convert the screen point to the
 * track's space and hand it to Drag, which snaps it to a tenth; Drag and Step both end in MoveTo,
 * which ignores a move to the present step. SetValue bypasses MoveTo and reports even an unchanged
 * value. The shared current is set before a slide begins, since the listener finds the slider
 * through it.
 */
#include "editor/MySlider.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Node.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

// For example 2.5 gives 2 and 3.5 gives 4: on an exact half, fmod tells whether the lower
// neighbour is even.
float MySlider::RoundHalfEven(float x) {
    const float down = std::floor(x);
    const float rest = x - down;
    if (rest > 0.5f) return down + 1;
    if (rest < 0.5f) return down;
    return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}

int MySlider::StepOf(float v) {
    // Rounding absorbs float error: 0.8 gives about 3.0000001 and so step 3. The clamp keeps
    // values outside the range on an end step.
    const float s = (v - minValue) / valueDiffrence * amountOfSteps;
    return std::clamp(static_cast<int>(RoundHalfEven(s)), 0, amountOfSteps);
}

// Needs the node's first child to be the knob. Resets value to 1 without telling the listener, so
// a value set earlier is lost.
void MySlider::start() {
    eng::Node* first = node().child(0);
    marker = first;
    size = eng::ui::localRectOf(object()).z - eng::ui::localRectOf(object()).x;
    halfWidth = size * 0.5f;
    positionX = node().localPosition().x;
    value = 1;
    ShowValue();
}

void MySlider::BeginDrag() {
    Shared::get().current = this;
    // The layout may have moved since start (a resized window); the track is where it is now.
    positionX = node().localPosition().x;
    if (Shared::get().sliderController) Shared::get().sliderController->BeginSlide();
}

void MySlider::Drag(float pointerWorldX) {
    // Also covers a drag before start, while size is still 0 and the division below would fail.
    if (size <= 0) return;
    // With size 200 and positionX 0, a pointer at 34 gives 134 / 200 = 0.67, which snaps to 0.7:
    // value 1.2, knob at x 40.
    const float along = (pointerWorldX - positionX + halfWidth) / size;
    if (!std::isfinite(along)) return;  // a pointer taken through a degenerate canvas
    const float t = std::clamp(along, 0.0f, 1.0f);
    const float s = RoundHalfEven(t * amountOfSteps) / amountOfSteps;
    if (MoveTo(s) && Shared::get().sliderController) Shared::get().sliderController->UpdateSlide();
}

void MySlider::Drag() {
    Drag(PointerWorldX(eng::input().pointerPosition()));
}

void MySlider::RestoreValue() {
    Shared::get().current = this;
    SetValue(1);
}

void MySlider::SetValue(float newValue) {
    value = newValue;
    if (eng::Node* m = marker.get())
        m->setLocalPosition({(newValue - minValue - valueDiffrence * 0.5f) * size, 0, 0});
    ShowValue();
    if (Shared::get().sliderController) {
        Shared::get().sliderController->BeginSlide();
        Shared::get().sliderController->UpdateSlide();
    }
}

void MySlider::Step(int direction) {
    const int step = std::clamp(StepOf(value) + (direction > 0 ? 1 : -1), 0, amountOfSteps);
    // At an end the clamp gives the same step back, so no slide is begun.
    if (step == StepOf(value)) return;
    Shared::get().current = this;
    if (Shared::get().sliderController) Shared::get().sliderController->BeginSlide();
    if (MoveTo(static_cast<float>(step) / amountOfSteps) && Shared::get().sliderController)
        Shared::get().sliderController->UpdateSlide();
}

bool MySlider::MoveTo(float s) {
    const float v = s + minValue;
    // Exact comparison works because both callers pass a whole step divided by amountOfSteps, so
    // the same step gives the same float.
    if (v == value) return false;
    value = v;
    if (eng::Node* m = marker.get()) m->setLocalPosition({(s - 0.5f) * size, 0, 0});
    ShowValue();
    if (stepped) stepped();
    return true;
}

void MySlider::ShowValue() {
    eng::ui::Text* text = valueText.get();
    if (!text) return;
    // Counts from the middle step: 0.8 is step 3 and shows -2, 1.3 is step 8 and shows +3.
    const int offset = StepOf(value) - amountOfSteps / 2;
    text->text = offset > 0 ? fmt::format("+{}", offset) : fmt::format("{}", offset);
}

float MySlider::PointerWorldX(glm::vec2 screenPoint) const {
    auto* ui = world().system<eng::ui::UiSystem>();
    // Without a UI system the pointer counts as being at the track's centre, which Drag turns into
    // value 1.
    if (!ui) return positionX;
    const glm::vec2 local = ui->screenToLocal(node(), screenPoint);
    return node().localPosition().x + local.x;
}

// A press on the track moves the knob there at once, as a drag that has just begun would.
void MySlider::onPointerDown(const eng::ui::PointerEventData& e) {
    BeginDrag();
    Drag(PointerWorldX(e.position));
}

void MySlider::onBeginDrag(const eng::ui::PointerEventData& e) {
    BeginDrag();
    Drag(PointerWorldX(e.position));
}

void MySlider::onDrag(const eng::ui::PointerEventData& e) {
    Drag(PointerWorldX(e.position));
}

void MySlider::onEndDrag(const eng::ui::PointerEventData&) {
    if (Shared::get().sliderController) Shared::get().sliderController->EndSlide();
}

void MySlider::onDestroy() {
    // Another slider may have become current since, and its entry must stay.
    if (Shared::get().current.get() == this) Shared::get().current = nullptr;
}
