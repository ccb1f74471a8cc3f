// Removal mode: a tap flies the camera to the creature and offers to delete it.
#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "menu/MainMenu.hpp"
#include "record/Progress.hpp"

namespace {

// Turned to look from `from` at `at`, the screen's top toward the sky (-z).
glm::quat lookingAt(glm::vec3 from, glm::vec3 at) {
    const glm::vec3 d = at - from;
    if (glm::length(d) < 1e-5f) return {1, 0, 0, 0};
    return glm::quatLookAtLH(glm::normalize(d), glm::vec3(0, 0, -1));
}

}  // namespace

void MainMenu::ToggleRemoving(eng::ui::Image* image) {
    if (removing)
        EndRemoving(image);
    else
        BeginRemoving(image);
}

void MainMenu::BeginRemoving(eng::ui::Image* image) {
    EndSharing();
    removeImage_ = image;
    removing = true;
    if (image) image->color = {removingTint[0], removingTint[1], removingTint[2], 1};
}

void MainMenu::EndRemoving(eng::ui::Image* image) {
    removing = false;
    if (image) image->color = {1, 1, 1, 1};
}

void MainMenu::ZoomInCreature() {
    eng::Node* at = choosen.get();
    eng::Node* camera = cameraTransform.get();
    if (!at || !camera) return;
    EnableZoom(true);
    WindowShow(windowDelete.get());
    const glm::vec3 target = at->position();
    const glm::vec3 to = target - glm::vec3(2.5f, 2.5f, 2.0f);
    flight_ =
        startRoutine(Zooming(cameraPosition, to, cameraRotation, lookingAt(to, target), false));
}

void MainMenu::ZoomOutCreature() {
    if (eng::SceneObject* w = windowDelete.get()) {
        w->setActive(false);
        // The delete window leaves the way it came: the main window is the current one again.
        if (windowOld.get() == w) Return();
    }
    eng::Node* camera = cameraTransform.get();
    if (!camera) {
        EnableZoom(false);
        return;
    }
    flight_ = startRoutine(
        Zooming(camera->position(), cameraPosition, camera->rotation(), cameraRotation, true));
}

void MainMenu::CancelZoom() {
    // Only the flight stops: a message on its way out must still close its window.
    if (zooming) {
        stopRoutine(flight_);
        zooming = false;
    }
    ZoomOutCreature();
}

void MainMenu::EnableZoom(bool enable) {
    if (creatureZoomed) {
        if (eng::SceneObject* w = windowMain.get()) w->setActive(true);
        world().time().timeScale = 1;
    } else {
        if (eng::SceneObject* w = windowMain.get()) w->setActive(false);
        world().time().timeScale = 0;
    }
    creatureZoomed = enable;
}

eng::Routine MainMenu::Zooming(glm::vec3 pos1, glm::vec3 pos2, glm::quat rot1, glm::quat rot2,
                               bool disableZoom) {
    zooming = true;
    float t = 0;
    while (true) {
        co_await eng::endOfFrame();
        t = std::min(1.0f, t + world().time().unscaledDeltaTime / flightSeconds);
        if (eng::Node* camera = cameraTransform.get()) {
            camera->setPosition(pos1 + (pos2 - pos1) * t);
            camera->setRotation(glm::slerp(rot1, rot2, t));
        }
        if (t >= 1) break;
    }
    if (disableZoom) EnableZoom(false);
    zooming = false;
}

void MainMenu::RemoveCreature() {
    eng::Node* hit = choosen.get();
    const int slot = hit ? SlotOf(hit->object()) : -1;
    if (slot < 0) {
        CancelZoom();
        return;
    }
    int last = slot;
    while (Progress::get().store().hasKey(std::to_string(last + 1) + "a"))
        ++last;
    const bool complete = Progress::get().RemoveCreature(slot);
    CancelZoom();
    // A removal the record refused leaves every slot as it was, and so the gallery.
    if (Progress::get().store().hasKey(std::to_string(last) + "a")) {
        Communique("This creature could not be removed.");
        return;
    }
    // The records moved but a skin did not: the next start puts it in place.
    if (!complete) Communique("Removed. Some skins are put in place at the next start.");
    eng::Ref<eng::SceneObject> gone;
    for (auto it = creatureId.begin(); it != creatureId.end();) {
        if (it->collider.get() == &hit->object()) {
            gone = it->creature;
            it = creatureId.erase(it);
            continue;
        }
        if (it->slot > slot) it->slot -= 1;
        ++it;
    }
    choosen = nullptr;
    if (eng::SceneObject* o = gone.get()) world().destroy(*o);
}
