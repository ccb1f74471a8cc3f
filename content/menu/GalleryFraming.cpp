/*
 * Finds the camera's place by trial: with a fixed turn, it steps the camera back along one line
 * until the floor's corners and the egg all project inside the viewport. The size framed last is
 * remembered, so the search runs again only when the screen's size differs.
 */
#include "content/menu/GalleryFraming.hpp"

#include <array>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "menu/MainMenu.hpp"

namespace content {

namespace {

// What must be seen: the corners of the floor with its walls, and the egg's nest and top.
std::array<glm::vec3, 7> framedPoints() {
    constexpr float wall = 2.2f;
    constexpr float x0 = MainMenu::spotMinX - wall, x1 = MainMenu::spotMaxX + wall;
    constexpr float y0 = MainMenu::spotMinY - wall, y1 = MainMenu::spotMaxY + wall;
    const glm::vec3 egg = GalleryFraming::egg;
    return {glm::vec3{x0, y0, 0},
            {x1, y0, 0},
            {x0, y1, 0},
            {x1, y1, 0},
            egg + glm::vec3(1.5f, 0, 0),
            egg + glm::vec3(0, -1.5f, 0),
            egg + glm::vec3(0, 0, -2.4f)};
}

bool allInView(const eng::Camera& cam) {
    constexpr float edge = 0.01f;
    for (const glm::vec3& p : framedPoints()) {
        const glm::vec3 v = cam.worldToViewportPoint(p);
        // A point behind the camera can still project to x and y between 0 and 1, so depth is
        // tested too. The edge keeps 1% of the view free on each side.
        if (v.z <= 0 || v.x < edge || v.x > 1 - edge || v.y < edge || v.y > 1 - edge) return false;
    }
    return true;
}

}  // namespace

void GalleryFraming::Frame() {
    eng::Camera* cam = camera.get();
    if (!cam) return;
    framed_ = eng::screenSize(world());
    const glm::quat turn = glm::quatLookAtLH(glm::normalize(-back), glm::vec3(0, 0, -1));
    cam->node().setRotation(turn);
    // Back from the closest place in small steps until everything fits.
    float f = closest;
    // If nothing fits before f reaches 2, the camera stays at the last place tried.
    for (; f < 2.0f; f += 0.02f) {
        cam->node().setPosition(lookAt + back * f);
        if (allInView(*cam)) break;
    }
    if (MainMenu* m = menu.get(); m && !m->creatureZoomed && !m->zooming) {
        m->cameraPosition = cam->node().position();
        m->cameraRotation = turn;
    }
}

void GalleryFraming::update() {
    MainMenu* m = menu.get();
    // Leaving before the sizes are compared keeps framed_ old, so a resize during a zoom is still
    // noticed afterwards.
    if (m && (m->creatureZoomed || m->zooming)) return;
    if (eng::screenSize(world()) != framed_) Frame();
}

void GalleryFraming::visitRefs(eng::RefVisitor& v) {
    v(camera);
    v(menu);
}

}  // namespace content
