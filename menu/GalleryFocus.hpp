#pragma once
#include "engine/core/Core.hpp"

class MainMenu;

// Lets the keys and a pad reach the gallery's creatures: while it holds the focus, one creature
// is chosen, a marker floats over it as it walks, a step goes to the next or the previous one in
// slot order (round the ends), and a press does what a tap on it does: the creature opens in the
// editor or, in removal mode, the flight to it starts. MenuNavigation decides when the focus
// comes here (up from the main window's buttons) and leaves (down, or the mouse moving).
class GalleryFocus : public eng::ComponentOf<GalleryFocus> {
public:
    eng::Ref<MainMenu> menu;
    eng::Ref<eng::SceneObject> marker;
    float markerHeight = 2.4f;  // over the creature's tap box, toward the sky (-z)

    // The gallery can take the focus: the main window is the one shown, nothing holds the taps,
    // and at least one creature walks.
    bool Open() const;
    // Takes the focus on the creature chosen last when it is still there, else the first one;
    // false (and nothing changes) when the gallery is not open.
    bool Enter();
    void Leave();
    bool Active() const { return active_; }
    // +1 the next creature in slot order, -1 the previous one.
    void Step(int direction);
    // Does what a tap on the chosen creature does; false when none is chosen.
    bool Press();
    // The slot of the chosen creature, -1 when the gallery does not hold the focus.
    int ChosenSlot() const;

    void lateUpdate() override;
    void visitRefs(eng::RefVisitor& v) override {
        v(menu);
        v(marker);
        v(chosen_);
    }

private:
    void ShowMarker(bool show);
    eng::Ref<eng::SceneObject> chosen_;  // the chosen creature's tap box
    bool active_ = false;
};
