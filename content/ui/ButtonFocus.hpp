#pragma once
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Core.hpp"
#include "engine/ui/Button.hpp"

namespace content {

// Lets the keyboard and a game pad work a screen's buttons: the arrows (or the pad's d-pad and
// left stick) move a focus ring between the buttons that can be used, Enter, Space or the pad's
// A presses the focused one, Escape or the pad's B backs out.
//
// A screen is a list of scopes, the window over everything last. The focus lives in the last
// scope whose root is active (an open window keeps it to its own buttons); Escape calls that
// scope's back, if it has one. The ring stays hidden until a key moves or presses, and hides
// again when the pointer is pressed, so it never stands in a mouse player's way.
//
// Put it on an object of the scene with its ring: an image under the canvas, drawn over the
// buttons (it takes no touches). Scopes can be added while the screen runs.
class ButtonFocus : public eng::ComponentOf<ButtonFocus> {
public:
    struct Scope {
        eng::Ref<eng::SceneObject> root;
        std::function<void()> back;  // none: Escape does nothing in this scope
    };
    std::vector<Scope> scopes;
    eng::Ref<eng::SceneObject> ring;
    float ringMargin = 14;  // canvas units around the focused button

    void addScope(eng::SceneObject& root, std::function<void()> back = {});

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

    // The buttons the focus can reach now: active, interactable, under the current scope's root
    // (but not under a later scope's root, which is a window of its own), in tree order.
    std::vector<eng::ui::Button*> Reachable() const;
    eng::ui::Button* Focused() const { return focused_.get(); }
    // Moves the focus one step in a direction (x right, y up) from the focused button, or to the
    // first reachable one when none is focused; returns the focused button.
    eng::ui::Button* Step(glm::vec2 direction);
    // Presses the focused button; false when none.
    bool Press();
    // Escape: the current scope's back; false when it has none.
    bool Back();

    // Of the centres, the nearest to from in the direction (x right, y up): only those ahead of
    // it count, and sideways distance weighs twice; -1 when none is ahead.
    static int Neighbour(const std::vector<glm::vec2>& centres, int from, glm::vec2 direction);

private:
    const Scope* CurrentScope() const;
    void PlaceRing();

    eng::Ref<eng::ui::Button> focused_;
    bool shown_ = false;
    glm::vec2 stick_{0};  // last frame's stick, so a push steps once
};

}  // namespace content
