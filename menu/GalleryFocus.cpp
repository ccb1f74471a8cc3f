/*
 * Keeps one gallery creature chosen for key and pad users. The choice is held as a reference to
 * its tap box, not as a list index, and the slot-ordered list of walkers is built afresh for each
 * step or entry, so creatures may go or change slots in between. lateUpdate gives up the focus
 * once the gallery closes and otherwise places the marker.
 */
#include "menu/GalleryFocus.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.hpp"
#include "menu/MainMenu.hpp"

namespace {

// The creatures still walking, in slot order.
std::vector<const MainMenu::Shown*> walkers(const MainMenu& m) {
    std::vector<const MainMenu::Shown*> out;
    for (const MainMenu::Shown& s : m.creatureId)
        if (s.collider && s.creature && s.slot >= 0) out.push_back(&s);
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->slot < b->slot; });
    return out;
}

}  // namespace

bool GalleryFocus::Open() const {
    const MainMenu* m = menu.get();
    if (!m || m->block || m->creatureZoomed || m->zooming) return false;
    const eng::SceneObject* main = m->windowMain.get();
    if (!main || m->windowOld.get() != main || !main->activeInHierarchy()) return false;
    return !walkers(*m).empty();
}

bool GalleryFocus::Enter() {
    if (!Open()) return false;
    const auto list = walkers(*menu);
    const bool kept = std::any_of(list.begin(), list.end(),
                                  [&](auto* s) { return s->collider.get() == chosen_.get(); });
    if (!kept) chosen_ = list.front()->collider;
    active_ = true;
    return true;
}

// chosen_ stays set, so the next Enter can return to the same creature.
void GalleryFocus::Leave() {
    active_ = false;
    ShowMarker(false);
}

void GalleryFocus::Step(int direction) {
    if (!active_ || direction == 0 || !menu) return;
    const auto list = walkers(*menu);
    if (list.empty()) return;
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](auto* s) { return s->collider.get() == chosen_.get(); });
    const int n = static_cast<int>(list.size());
    // When the chosen creature is no longer listed, a step forward lands on the first entry and a
    // step back on the last. With three walkers, back from 0 gives -1 % 3 = -1, and adding 3
    // before the second % makes it 2.
    const int from = at == list.end() ? (direction > 0 ? -1 : 0) : int(at - list.begin());
    chosen_ = list[((from + (direction > 0 ? 1 : -1)) % n + n) % n]->collider;
}

bool GalleryFocus::Press() {
    MainMenu* m = menu.get();
    eng::SceneObject* box = chosen_.get();
    if (!active_ || !m || !box || !Open()) return false;
    // This is the field Catch fills for a pointer tap, so TakeChoosen handles both alike.
    m->choosen = &box->node();
    Leave();  // the editor, or the removal window, takes over from here
    m->TakeChoosen();
    return true;
}

int GalleryFocus::ChosenSlot() const {
    const eng::SceneObject* box = chosen_.get();
    return active_ && box && menu ? menu->SlotOf(*box) : -1;
}

void GalleryFocus::ShowMarker(bool show) {
    if (eng::SceneObject* o = marker.get(); o && o->activeSelf() != show) o->setActive(show);
}

void GalleryFocus::lateUpdate() {
    // A window opened, the flight began or the creature went: the focus goes back to the
    // buttons, which the next key shows.
    if (active_ && (!chosen_ || !Open())) Leave();
    eng::SceneObject* box = chosen_.get();
    ShowMarker(active_ && box);
    eng::SceneObject* o = marker.get();
    if (!active_ || !box || !o) return;
    // It bobs and turns in real time, so it moves even while the gallery's time stands.
    const float t = static_cast<float>(world().time().unscaledTime);
    // The sky is at -z, so the height is subtracted: at 2.4 the marker swings between 2.25 and
    // 2.55 above the box.
    o->node().setPosition(box->node().position() +
                          glm::vec3(0, 0, -markerHeight - 0.15f * std::sin(t * 3.0f)));
    o->node().setRotation(glm::angleAxis(t * 1.8f, glm::vec3(0, 0, 1)));
}
