#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Core.hpp"

class GalleryFocus;
class MainMenu;
namespace eng::ui {
class Button;
}

namespace content {

// Keys and a gamepad work the menu's buttons: the arrows (or the stick, or the d-pad) move a
// focus to the nearest button that way in the window shown now, Enter, Space or the pad's A
// presses it. The focused button stands a little larger. The focus shows from the first key or
// stick move and hides again when the mouse moves.
//
// Up from the main window's buttons, where no button is above, the focus goes to the gallery
// (when a creature walks there): left and right then choose a creature, Enter or A does what a
// tap on it does, down comes back to the button it came from.
class MenuNavigation : public eng::ComponentOf<MenuNavigation> {
public:
    eng::Ref<MainMenu> menu;
    eng::Ref<eng::ui::Button> focus;
    eng::Ref<GalleryFocus> gallery;
    bool shown = false;

    void update() override;
    void visitRefs(eng::RefVisitor& v) override {
        v(menu);
        v(focus);
        v(gallery);
        v(beforeGallery_);
    }

    // The best button from `from` toward `direction` (canvas units), or null.
    static eng::ui::Button* Nearest(const std::vector<eng::ui::Button*>& buttons,
                                    const eng::ui::Button* from, glm::vec2 direction);

private:
    void setFocus(eng::ui::Button* button);
    // The gallery's share of a frame's keys; false when the gallery does not hold the focus.
    bool galleryKeys(glm::vec2 step, bool press, const std::vector<eng::ui::Button*>& buttons);
    eng::Ref<eng::ui::Button> beforeGallery_;
    glm::vec2 lastPointer_{0};
    glm::vec2 lastStick_{0};
};

// Rolls the credits slowly while their window is open (a drag or the mouse wheel takes over),
// and keeps the main window's hint and removal sign in step with removal mode.
class MenuDetails : public eng::ComponentOf<MenuDetails> {
public:
    eng::Ref<MainMenu> menu;
    float rollSpeed = 0.035f;  // of the credits per second
    void update() override;
    void visitRefs(eng::RefVisitor& v) override { v(menu); }

private:
    bool wasRemoving_ = false;
};

}  // namespace content
