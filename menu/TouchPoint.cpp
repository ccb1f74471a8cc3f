/*
 * Turns the first touch into a unit direction from the screen's centre, merges it with the desktop
 * input and passes it to the player each frame.
 */
#include "menu/TouchPoint.hpp"

#include <glm/geometric.hpp>

#include "core/Info.hpp"
#include "core/Library.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UiSystem.hpp"
#include "menu/DesktopSteering.hpp"
#include "play/creature/Player.hpp"

bool TouchPoint::UI() const {
    auto* ui = world().system<eng::ui::UiSystem>();
    return ui && ui->isPointerOverUi(glm::vec2(cursorPosition));
}

void TouchPoint::start() {
    if (!IsActiveFor(Info::get().controlType)) {
        world().destroy(*this);
        return;
    }
    // Looked up only once the component is known to stay.
    player = Library::get().player;
    const eng::Input& input = eng::input();
    halfOfScreen = {input.screenWidth() * 0.5f, input.screenHeight() * 0.5f, 0};
}

void TouchPoint::update() {
    const eng::Input& input = eng::input();
    glm::vec2 direction(0);
    if (input.touchCount() > 0) {
        cursorPosition = {input.touch(0).position, 0};
        if (!UI()) {
            const glm::vec2 d(cursorPosition - halfOfScreen);
            // A finger exactly on the centre has no direction, and normalizing a zero vector would
            // yield NaN, so direction stays zero there.
            if (d != glm::vec2(0)) direction = glm::normalize(d);
        }
    }
    direction = DesktopSteering::Merge(direction, input);
    if (Player* p = player.get()) p->Move(direction);
}
