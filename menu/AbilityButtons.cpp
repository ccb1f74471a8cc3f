/*
 * Turns key and controller presses into presses of the on-screen ability buttons. start gives each
 * button it finds a listener that calls Press, and update polls the input and drives those same
 * buttons, so the pause and game-over checks sit in Press and not in the polling.
 */
#include "menu/AbilityButtons.hpp"

#include "core/Info.hpp"
#include "core/Library.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "play/creature/Player.hpp"

namespace {

constexpr std::array<eng::Key, AbilityButtons::count> abilityKeys{
    eng::Key::Alpha1, eng::Key::Alpha2, eng::Key::Alpha3, eng::Key::Alpha4};
constexpr std::array<const char*, AbilityButtons::count> abilityPadButtons{"A", "X", "Y", "B"};

}  // namespace

void AbilityButtons::Press(int index) {
    if (Info::get().pause || Info::get().gameOver) return;
    if (Player* p = Library::get().player.get(); p && !p->isDestroyed()) p->ActiveAbility(index);
}

void AbilityButtons::start() {
    eng::Node* parent = buttonsParent.get();
    if (!parent) return;
    for (int i = 0; i < count; ++i) {
        eng::Node* child = parent->child(i);
        if (!child || child->object().isDestroyed()) continue;
        auto* button = child->object().getComponent<eng::ui::Button>();
        if (!button) continue;
        // The index is captured by value, because the listener outlives this loop. A child that is
        // missing or has no Button leaves its entry empty, and update skips it.
        button->addListener([i] { Press(i); });
        buttons_[static_cast<size_t>(i)] = button;
    }
}

void AbilityButtons::update() {
    const eng::Input& input = eng::input();
    for (size_t i = 0; i < count; ++i) {
        eng::ui::Button* button = buttons_[i].get();
        if (!button || button->object().isDestroyed()) continue;
        const bool down =
            input.getKeyDown(abilityKeys[i]) || input.getButtonDown(abilityPadButtons[i]);
        // Key and controller button share one flag: releasing A while 1 is still down keeps the
        // button pressed in look until both are up.
        const bool held = input.getKey(abilityKeys[i]) || input.getButton(abilityPadButtons[i]);
        if (down) {
            // Pressed in look while the key is held; triggered once, at the press.
            button->onPointerDown({});
            held_[i] = true;
            button->click();
        } else if (held_[i] && !held) {
            held_[i] = false;
            button->onPointerUp({});
        }
    }
}

void AbilityButtons::visitRefs(eng::RefVisitor& v) {
    v(buttonsParent);
    for (auto& b : buttons_)
        v(b);
}
