/*
 * Turns the current touches into a steering vector and moves the pad's nodes to match. Frame
 * converts each touch with CanvasPosition, fixes the origin when a touch opens the pad, and leaves
 * the knob and the vector to MoveKnob. Nothing is stored here: the caller keeps istnieje and
 * pozycjaDotyk and must pass the same two in every frame.
 */
#include "menu/TouchPad.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/Info.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

glm::vec3 TouchPad::CanvasPosition(const eng::Input& input, glm::vec2 screenPoint) {
    glm::vec2 viewport;
    if (const eng::Camera* camera = eng::Camera::main()) {
        viewport = glm::vec2(camera->screenToViewportPoint({screenPoint, 0}));
    } else {
        const glm::vec2 screen(std::max(1, input.screenWidth()), std::max(1, input.screenHeight()));
        viewport = screenPoint / screen;
    }
    // The viewport runs from 0 to 1 with its centre at 0.5, so (0.75, 0.5) becomes (480, 0).
    return {(viewport.x - 0.5f) * 1920.0f, (viewport.y - 0.5f) * 1080.0f, 0};
}

glm::vec2 TouchPad::MoveKnob(eng::Node* knob, glm::vec3 origin, glm::vec3 p) {
    // A larger interface draws a larger pad: the knob's travel grows with it.
    const float r = knob && knob->localScale().x > 0 ? reach * knob->localScale().x : reach;
    const glm::vec2 d(p - origin);
    const float m = glm::length(d);
    // With r at 120, a finger 200 to the right is pulled back to 120 and gives (1, 0); one at 60
    // stays and gives (0.5, 0).
    if (m > r) p = origin + glm::vec3(d / m * r, 0);
    if (knob) knob->setLocalPosition(p);
    return {(p.x - origin.x) / r, (p.y - origin.y) / r};
}

namespace {

eng::Node* padGroup(eng::Node* knob) {
    return knob ? knob->parent() : nullptr;
}

eng::Node* padBase(eng::Node* knob) {
    eng::Node* group = padGroup(knob);
    return group ? group->child(0) : nullptr;
}

void showPad(eng::Node* knob, bool shown) {
    if (eng::Node* group = padGroup(knob)) group->object().setActive(shown);
}

}  // namespace

glm::vec2 TouchPad::Frame(const eng::Input& input, eng::Node* knob, bool& istnieje,
                          glm::vec3& pozycjaDotyk) {
    glm::vec2 direction(0);
    bool handled = false;
    for (const eng::Touch& touch : input.touches()) {
        const glm::vec3 p = CanvasPosition(input, touch.position);
        // A skipped touch does not count as handled, so a pause, or dragging the only finger past
        // the limit, closes the pad. Opening it again takes a new touch.
        if (Info::get().pause || Info::get().gameOver || p.x > openLimit) continue;
        if (touch.phase == eng::TouchPhase::Began) {
            // A second finger landing while the pad is open leaves it to the first.
            if (istnieje) continue;
            istnieje = true;
            pozycjaDotyk = p;
            showPad(knob, true);
            if (eng::Node* base = padBase(knob)) base->setLocalPosition(p);
            MoveKnob(knob, pozycjaDotyk, p);
            handled = true;
        } else if ((touch.phase == eng::TouchPhase::Moved ||
                    touch.phase == eng::TouchPhase::Stationary) &&
                   istnieje && !handled) {
            if (glm::length(glm::vec2(p - pozycjaDotyk)) > deadZone) {
                direction = MoveKnob(knob, pozycjaDotyk, p);
            } else if (eng::Node* base = padBase(knob); base && knob) {
                // Inside the dead zone the knob rests on the base and direction stays zero.
                knob->setPosition(base->position());
            }
            handled = true;
        }
    }
    if (istnieje && !handled) {
        istnieje = false;
        showPad(knob, false);
    }
    return direction;
}
