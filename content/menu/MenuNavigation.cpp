/*
 * Works the menu without a mouse and keeps a few of its details moving. Each frame MenuNavigation
 * lists the buttons that can be used now, drops a focus that is no longer among them, and boils
 * keys and stick down to one step and one press. The gallery gets these first if it holds the
 * focus; otherwise they move or click the focused button. MenuDetails runs apart from that,
 * rolling the credits and rewriting the hint when removal mode changes.
 */
#include "content/menu/MenuNavigation.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "content/game/GameHud.hpp"
#include "content/ui/ButtonFocus.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Text.hpp"
#include "menu/GalleryFocus.hpp"
#include "menu/MainMenu.hpp"

namespace content {

namespace {

// Multiplied in when a button gains the focus and divided out when it loses it, so a button with a
// scale of its own gets that back.
constexpr float focusScale = 1.12f;

glm::vec2 placeOf(const eng::ui::Button& b) {
    return glm::vec2(b.node().position());
}

// Empty when no window is set or the window is hidden, so callers must check before front(). The
// pointers are gathered anew each frame and are not kept past it.
std::vector<eng::ui::Button*> usableButtons(const MainMenu& m) {
    std::vector<eng::ui::Button*> out;
    eng::SceneObject* w = m.windowOld.get();
    if (!w || !w->activeInHierarchy()) return out;
    for (eng::ui::Button* b : w->getComponentsInChildren<eng::ui::Button>())
        if (b->interactable && b->isActiveAndEnabled()) out.push_back(b);
    return out;
}

}  // namespace

eng::ui::Button* MenuNavigation::Nearest(const std::vector<eng::ui::Button*>& buttons,
                                         const eng::ui::Button* from, glm::vec2 direction) {
    if (!from) return buttons.empty() ? nullptr : buttons.front();
    // The editor's focus already knows how to pick the next button in a direction.
    std::vector<glm::vec2> centres;
    // ButtonFocus works on indices, so `from` needs one. When it is not in the list it is added
    // behind the buttons: with three buttons it becomes index 3, and the range check below keeps
    // that index from being read as a button.
    int at = -1;
    for (const eng::ui::Button* b : buttons) {
        if (b == from) at = static_cast<int>(centres.size());
        centres.push_back(placeOf(*b));
    }
    if (at < 0) {
        at = static_cast<int>(centres.size());
        centres.push_back(placeOf(*from));
    }
    const int next = ButtonFocus::Neighbour(centres, at, direction);
    return next >= 0 && next < static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(next)]
                                                                : nullptr;
}

// The focus must change only through here, or the scales no longer add up. Giving the focused
// button again changes nothing; without that test it would grow to 1.12 * 1.12 = 1.25. Null takes
// the focus away.
void MenuNavigation::setFocus(eng::ui::Button* button) {
    if (eng::ui::Button* old = focus.get(); old && old != button)
        old->node().setLocalScale(old->node().localScale() / focusScale);
    if (button && button != focus.get())
        button->node().setLocalScale(button->node().localScale() * focusScale);
    focus = button;
}

// True means the keys are used up and the buttons must not see them. A gallery that is active but
// no longer open is left at once, and false lets the same keys work the buttons. A press goes
// before a step, sideways before down, and up is swallowed.
bool MenuNavigation::galleryKeys(glm::vec2 step, bool press,
                                 const std::vector<eng::ui::Button*>& buttons) {
    GalleryFocus* g = gallery.get();
    if (!g || !g->Active()) return false;
    if (!g->Open()) {
        g->Leave();
        return false;
    }
    if (press) {
        g->Press();
    } else if (step.x != 0) {
        g->Step(step.x > 0 ? 1 : -1);
    } else if (step.y < 0) {
        g->Leave();
        eng::ui::Button* back = beforeGallery_.get();
        // The button the focus came from may have gone or been disabled meanwhile; the first
        // usable one then takes its place.
        if (std::find(buttons.begin(), buttons.end(), back) == buttons.end())
            back = buttons.empty() ? nullptr : buttons.front();
        setFocus(back);
    }
    return true;
}

void MenuNavigation::update() {
    MainMenu* m = menu.get();
    auto* in = world().system<eng::Input>();
    if (!m || !in) return;
    const std::vector<eng::ui::Button*> buttons = usableButtons(*m);
    eng::ui::Button* current = focus.get();
    // Happens when another window has opened or the button was disabled. `current` is a copy, so
    // it must be cleared along with the focus.
    if (current && std::find(buttons.begin(), buttons.end(), current) == buttons.end()) {
        setFocus(nullptr);
        current = nullptr;
    }

    // Steps are summed, so left and right in one frame cancel out. Tab counts as a step to the
    // right.
    glm::vec2 step{0};
    if (in->getKeyDown(eng::Key::LeftArrow)) step.x -= 1;
    if (in->getKeyDown(eng::Key::RightArrow)) step.x += 1;
    if (in->getKeyDown(eng::Key::UpArrow)) step.y += 1;
    if (in->getKeyDown(eng::Key::DownArrow)) step.y -= 1;
    if (in->getKeyDown(eng::Key::Tab)) step.x += 1;
    // The stick counts once each time it leaves the middle.
    const glm::vec2 stick{in->getAxis("Horizontal"), in->getAxis("Vertical")};
    // The larger axis wins and a tie goes to up or down: (0.5, 0.6) has length 0.78 and steps up.
    // A key step in the same frame takes precedence.
    if (glm::length(stick) > 0.6f && glm::length(lastStick_) <= 0.6f && step == glm::vec2(0))
        step = std::abs(stick.x) > std::abs(stick.y) ? glm::vec2(stick.x > 0 ? 1 : -1, 0)
                                                     : glm::vec2(0, stick.y > 0 ? 1 : -1);
    // Stored before any of the returns below, or a stick held over would count again in the next
    // frame.
    lastStick_ = stick;
    const bool press = in->getKeyDown(eng::Key::Return) || in->getKeyDown(eng::Key::Space) ||
                       in->getButtonDown("A");

    if (in->pointerPosition() != lastPointer_) {
        lastPointer_ = in->pointerPosition();
        if (shown) {
            shown = false;
            setFocus(nullptr);
            if (GalleryFocus* g = gallery.get()) g->Leave();
        }
    }
    // The gallery is asked first because `focus` is null while it holds the focus, and the code
    // below would then jump to the first button.
    if ((step != glm::vec2(0) || press) && galleryKeys(step, press, buttons)) return;
    if (step != glm::vec2(0) || press) {
        // This holds for Enter too: with no focus in sight it clicks nothing. It also covers a
        // focus lost just above.
        if (!shown || !current) {
            shown = true;
            // The first key shows where the focus is rather than moving it.
            setFocus(buttons.empty() ? nullptr : buttons.front());
            return;
        }
        if (step != glm::vec2(0)) {
            eng::ui::Button* next = Nearest(buttons, current, step);
            // Tab goes round to the first button when nothing lies to the right; the arrows stop
            // there.
            if (!next && in->getKeyDown(eng::Key::Tab) && !buttons.empty()) next = buttons.front();
            if (next) {
                setFocus(next);
            } else if (step.y > 0 && gallery && gallery->Enter()) {
                // Kept for the way back down. The focus is cleared so that no button stands
                // enlarged while a creature is chosen.
                beforeGallery_ = current;
                setFocus(nullptr);
            }
        } else if (press) {
            current->click();
        }
    }
}

void MenuDetails::update() {
    MainMenu* m = menu.get();
    if (!m) return;
    auto* in = world().system<eng::Input>();
    if (eng::ui::Scrollbar* bar = m->scrollbar.get(); bar && bar->object().activeInHierarchy()) {
        const float wheel = in ? in->scrollDelta().y : 0;
        // A held mouse button stops the roll so that it doesn't pull against a drag; the wheel
        // still counts.
        const float held = in && in->getMouseButton(0) ? 0.0f : 1.0f;
        // Unscaled time keeps the roll going when game time is slowed or stopped. At 0.035 a
        // second the whole text takes about 29 seconds, and one wheel unit moves it by 0.05.
        float v =
            bar->value() + world().time().unscaledDeltaTime * rollSpeed * held - wheel * 0.05f;
        if (v > 1) v = 1;
        bar->setValue(v);
    }
    // The texts and colours are written only on a change. wasRemoving_ starts false, so the
    // wording and icon colour mainWindow builds must match the "off" ones here.
    if (m->removing == wasRemoving_) return;
    wasRemoving_ = m->removing;
    // The nodes are found by the names mainWindow gives them; after a rename the lookups would
    // fail quietly and the hint would stay as it was.
    if (eng::SceneObject* w = m->windowMain.get()) {
        if (eng::Node* hint = w->node().find("Hint"))
            if (auto* t = hint->object().getComponentInChildren<eng::ui::Text>(true))
                t->text = m->removing ? "Removal is on: tap the creature to remove"
                                      : "Tap the egg to hatch a new creature, or a creature to "
                                        "change it";
        if (eng::Node* remove = w->node().find("Remove"))
            if (eng::Node* icon = remove->find("Icon"))
                if (auto* image = icon->object().getComponent<eng::ui::Image>())
                    image->color =
                        m->removing ? eng::Color{1, 1, 1, 1} : eng::Color{0.22f, 0.26f, 0.36f, 1};
    }
}

}  // namespace content
