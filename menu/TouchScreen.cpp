/*
 * Sets up the ability buttons once, then steers the player from the floating pad. Each update
 * passes istnieje and pozycjaDotyk to TouchPad::Frame, which keeps the pad's state in them between
 * frames, and merges the result with the desktop input before the player moves.
 */
#include "menu/TouchScreen.hpp"

#include "core/Info.hpp"
#include "core/Library.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Image.hpp"
#include "menu/DesktopSteering.hpp"
#include "menu/TouchPad.hpp"
#include "play/creature/Player.hpp"
#include "record/Progress.hpp"

eng::SpritePtr TouchScreen::GetSprite(std::string_view name) const {
    for (const auto& s : sprites)
        if (s && s->name == name) return s;
    return nullptr;
}

glm::vec2 TouchScreen::RuchGalka(glm::vec3 position) {
    return TouchPad::MoveKnob(pad.get(), pozycjaDotyk, position);
}

void TouchScreen::start() {
    player = Library::get().player;
    if (eng::Node* parent = buttonsParent.get()) {
        // Destroying takes effect at the end of the frame, so the indices hold through the loop.
        for (int i = 0; i < 4; ++i) {
            eng::Node* child = parent->child(i);
            if (!child) continue;
            // With two abilities, buttons 0 and 1 get their pictures and buttons 2 and 3 are
            // destroyed.
            if (i < static_cast<int>(Progress::get().abilities.size())) {
                // Without a picture for the ability the button keeps its plain face.
                if (eng::SpritePtr s = GetSprite(Progress::get().abilities[i].name))
                    if (auto* image = child->object().getComponent<eng::ui::Image>())
                        image->sprite = std::move(s);
            } else {
                world().destroy(child->object());
            }
        }
    }
    // This comes after the loop because the buttons are needed under the other control types too,
    // where only the steering is dropped.
    if (Info::get().controlType != 0) world().destroy(*this);
}

void TouchScreen::update() {
    const eng::Input& input = eng::input();
    glm::vec2 direction = TouchPad::Frame(input, pad.get(), istnieje, pozycjaDotyk);
    direction = DesktopSteering::Merge(direction, input);
    if (Player* p = player.get()) p->Move(direction);
}

void TouchScreen::visitRefs(eng::RefVisitor& v) {
    v(player);
    v(pad);
    v(buttonsParent);
}
