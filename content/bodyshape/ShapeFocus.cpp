/*
 * Turns keys and pad input into moves of one focus index over a list of sliders and buttons. Each
 * update feeds both axes through Held, which decides when a held direction counts as a step, and
 * passes the result to Move or Sideways. While the outline is hidden, the first Move or Press only
 * reveals it. The list must not be empty when Show or PlaceFrame runs, so their callers test for
 * that.
 */
#include "content/bodyshape/ShapeFocus.hpp"

#include "content/bodyshape/BodyShapeLooks.hpp"
#include "content/ui/UiShapes.hpp"
#include "editor/MySlider.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace content {

namespace {

// Readings from -0.5 to 0.5 count as no direction, so a slightly tilted stick does nothing.
int axisDirection(float value) {
    return value > 0.5f ? 1 : (value < -0.5f ? -1 : 0);
}

}  // namespace

// Returns the step to take this frame, or 0. A new direction acts at once; held on, it acts again
// at 0.4 s, 0.54 s, 0.68 s and so on. Letting go returns 0 and resets the clock.
int ShapeFocus::Held::Take(int now, float dt) {
    if (now != direction) {
        direction = now;
        time = 0;
        return now;
    }
    if (now == 0) return 0;
    const float before = time;
    time += dt;
    if (time < repeatDelay) return 0;
    // One repeat each time the held time crosses a multiple of the repeat interval.
    const int was =
        before < repeatDelay ? -1 : static_cast<int>((before - repeatDelay) / repeatEvery);
    const int is = static_cast<int>((time - repeatDelay) / repeatEvery);
    return is != was ? now : 0;
}

void ShapeFocus::update() {
    auto* in = world().system<eng::Input>();
    if (!in || items.empty()) return;
    if (in->getMouseButtonDown(0) && shown) {
        shown = false;
        if (eng::SceneObject* f = frame.get()) f->setActive(false);
    }
    const float dt = world().time().unscaledDeltaTime;
    const int v = vertical_.Take(axisDirection(in->getAxis("Vertical")), dt);
    const int h = horizontal_.Take(axisDirection(in->getAxis("Horizontal")), dt);
    if (v != 0) Move(-v);  // the list runs top to bottom, the axis upwards
    if (h != 0) Sideways(h);
    if (in->getKeyDown(eng::Key::Tab)) Move(1);
    if (in->getKeyDown(eng::Key::Return) || in->getKeyDown(eng::Key::Space) ||
        in->getButtonDown("A"))
        Press();
    if ((in->getKeyDown(eng::Key::Escape) || in->getButtonDown("B")) && back) back();
}

void ShapeFocus::Move(int delta) {
    const int n = static_cast<int>(items.size());
    if (n == 0) return;
    if (!shown) {
        Show();
        return;
    }
    // The second modulo handles negative results: with 13 items, going up from 0 gives -1, then
    // 12, the last one.
    focus = ((focus + delta) % n + n) % n;
    if (items[focus].slider) lastSlider_ = focus;
    PlaceFrame();
}

// Unlike Move and Press, this acts on the same press that reveals the outline. Right on a button
// does nothing.
void ShapeFocus::Sideways(int direction) {
    if (items.empty()) return;
    if (!shown) Show();
    Item& item = items[focus];
    if (MySlider* slider = item.slider.get()) {
        slider->Step(direction);
        return;
    }
    // lastSlider_ starts at 0 without checking what is there, hence the test that the item is a
    // slider.
    if (direction < 0 && items[lastSlider_].slider) {
        focus = lastSlider_;
        PlaceFrame();
    }
}

void ShapeFocus::Press() {
    if (items.empty()) return;
    if (!shown) {
        Show();
        return;
    }
    // A focused slider has no button, so nothing happens. A button that is disabled, itself or
    // through a group, is not clicked.
    if (eng::ui::Button* b = items[focus].button.get())
        if (b->interactable && eng::ui::groupsInteractable(b->object())) b->click();
}

void ShapeFocus::Show() {
    shown = true;
    if (focus < 0 || focus >= static_cast<int>(items.size())) focus = 0;
    PlaceFrame();
}

void ShapeFocus::PlaceFrame() {
    eng::SceneObject* f = frame.get();
    eng::SceneObject* target = items[focus].target.get();
    if (!f || !target) return;
    f->setActive(true);
    // The frame is not a child of its target, so the target's scale is multiplied in by hand: 348
    // by 148 at scale 0.7 becomes 243.6 by 103.6. The offset needs no such step, as transformPoint
    // applies the scale.
    const glm::vec3 scale = target->node().lossyScale();
    const glm::vec2 size = items[focus].frameSize * glm::vec2(scale);
    f->node().setPosition(target->node().transformPoint({items[focus].frameOffset, 0}));
    if (auto* rect = f->getComponent<eng::ui::RectTransform>()) rect->size = size;
    if (auto* image = f->getComponent<eng::ui::Image>()) image->sprite = outlineSprite(size, 30, 8);
}

void ShapeFocus::visitRefs(eng::RefVisitor& v) {
    v(frame);
    for (Item& item : items) {
        v(item.target);
        v(item.slider);
        v(item.button);
    }
}

}  // namespace content
