#pragma once
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"

class MySlider;
namespace eng::ui {
class Button;
}

namespace content {

// Keyboard and gamepad use of the body-shape editor. A focus runs down a list of sliders and
// buttons, top to bottom: Up / Down (arrows, W / S, the stick) move it, wrapping at the ends,
// Tab moves on; Left / Right step the focused slider, and from a button go back to the sliders;
// Enter, Space or the pad's A press the focused button; Escape or the pad's B go back. Holding a
// direction repeats it. An outline marks the focus once a key has been used, and hides again
// when the pointer is pressed.
class ShapeFocus : public eng::ComponentOf<ShapeFocus> {
public:
    struct Item {
        eng::Ref<eng::SceneObject> target;
        eng::Ref<MySlider> slider;         // a slider, or
        eng::Ref<eng::ui::Button> button;  // a button
        glm::vec2 frameSize{0};            // the outline's size around it, in its own units
        glm::vec2 frameOffset{0};          // and its centre, from the target's
    };
    static constexpr float repeatDelay = 0.4f;
    static constexpr float repeatEvery = 0.14f;

    std::vector<Item> items;
    eng::Ref<eng::SceneObject> frame;  // the outline, drawn over everything
    std::function<void()> back;
    int focus = 0;
    bool shown = false;

    void update() override;

    // What the keys do, for the keys and for tests.
    void Move(int delta);
    void Sideways(int direction);
    void Press();

    void visitRefs(eng::RefVisitor& v) override;

private:
    // A direction held on one axis: acts at once, then repeats while held.
    struct Held {
        int direction = 0;
        float time = 0;
        int Take(int now, float dt);
    };
    void Show();
    void PlaceFrame();

    Held vertical_, horizontal_;
    int lastSlider_ = 0;
};

}  // namespace content
