// The pilot's part in a revival: Revive pressed on the end-of-stage window, the sponsored break
// sat through and closed, as a person does.

#include "content/game/SponsoredBreak.hpp"
#include "core/Library.hpp"
#include "diagnostics/autoplay/Autoplay.hpp"
#include "diagnostics/autoplay/PressOnScreen.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "play/stage/Controller.hpp"

namespace diagnostics {

namespace {

// Seconds after the defeat past which a revival that never came is given up.
constexpr double reviveGiveUpSeconds = 30.0;

}  // namespace

bool Autoplay::Revive() {
    Controller* controller = Library::get().controller.get();
    if (!controller || controller->outcome() != Controller::Outcome::Lost ||
        controller->reviveUsed || !controller->gameOver)
        return false;
    if (world().time().unscaledTime - endedAt_ > reviveGiveUpSeconds) return false;
    eng::SceneObject* window = controller->gameOver.get();
    // The window hidden: the video is on its way, or showing.
    if (!window->activeInHierarchy()) return true;
    if (!window->node().findActiveBelow("Revive")) return false;
    PressButton("Revive");
    return true;
}

bool Autoplay::CloseSponsoredBreak() {
    content::SponsoredBreak* shown = world().findObjectOfType<content::SponsoredBreak>();
    if (!shown) return false;
    eng::Node* close = shown->object().node().findActiveBelow("Close");
    if (!close || !close->object().activeInHierarchy()) {
        closeStep_ = 0;
        return false;
    }
    auto* input = world().system<eng::Input>();
    const eng::ui::Canvas* canvas = nullptr;
    for (eng::Node* n = close; n && !canvas; n = n->parent())
        canvas = n->object().getComponent<eng::ui::Canvas>();
    if (!input || !canvas) return true;
    pressOnScreen(*input, *canvas, *close, closeStep_);
    closeStep_ = (closeStep_ + 1) % 30;
    return true;
}

}  // namespace diagnostics
