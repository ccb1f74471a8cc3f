/*
 * Mirrors a rewarded-video service on screen. Build() makes the canvas once with its overlay
 * hidden, and update() then follows the service's state, showing or hiding the overlay and
 * refreshing the countdown. Closing runs the other way: the button and Escape only tell the
 * service to close, and the overlay disappears when an update sees that the state has changed. The
 * service is held by plain pointer, so it must outlive this component.
 */
#include "content/game/SponsoredBreak.hpp"

#include <cmath>

#include <fmt/format.h>

#include "content/ui/CanvasFit.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiScale.hpp"
#include "content/ui/UiShapes.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/RewardedVideo.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace content {

SponsoredBreak& SponsoredBreak::Build(eng::World& world, eng::RewardedVideo* service) {
    eng::SceneObject& root = world.create("Sponsored break");
    auto& canvas = root.addComponent<eng::ui::Canvas>();
    canvas.matchWidthOrHeight = 0.5f;
    // Above the map error screen's 800.
    canvas.sortingOrder = 900;
    root.addComponent<CanvasFit>();
    // The component sits on the root, not on the overlay, because update() has to notice the
    // service starting while the overlay is hidden.
    auto& self = root.addComponent<SponsoredBreak>();
    self.service_ = service;

    eng::SceneObject& overlay = uiNode(root, "Overlay", {0, 0}, {1920, 1080});
    overlay.addComponent<eng::ui::Image>(nullptr, eng::Color{0.07f, 0.09f, 0.16f, 1});
    // A big soft sun behind the words, so the break reads as a picture, not an empty screen.
    uiNode(overlay, "Glow", {0, -20}, {620, 620})
        .addComponent<eng::ui::Image>(discSprite(), eng::Color{0.98f, 0.66f, 0.24f, 0.18f})
        .raycastTarget = false;
    eng::SceneObject& ring = uiNode(overlay, "Ring", {0, -20}, {340, 340});
    ring.addComponent<eng::ui::Image>(discSprite(), eng::Color{0.25f, 0.62f, 0.98f, 0.35f})
        .raycastTarget = false;
    label(overlay, "Title", {0, 390}, {1400, 110}, "Sponsored break", 84);
    label(overlay, "Message", {0, 290}, {1400, 80},
          "Thanks for watching: your creature gets back on its feet.", 40, palette::softText);
    self.countdown_ = &label(overlay, "Countdown", {0, -20}, {600, 200}, "", 130);
    label(overlay, "Hint", {0, -400}, {1400, 60}, "Closing early earns nothing. Esc closes.", 34,
          palette::softText);
    auto& close = textButton(overlay, "Close", {820, 420}, {140, 140}, "X",
                             eng::Color{0.9f, 0.3f, 0.32f, 1}, 64);
    // Captures the service pointer itself, which may be null when the scene has no video service.
    close.addListener([service] {
        if (service) service->close();
    });
    self.overlay_ = &overlay;
    self.ring_ = &ring;
    overlay.setActive(false);
    applyUiScale(root);
    return self;
}

void SponsoredBreak::update() {
    eng::SceneObject* overlay = overlay_.get();
    // Without a service the overlay keeps the hidden state that Build() gave it.
    if (!overlay || !service_) return;
    const bool showing = service_->state() == eng::RewardedVideo::State::Showing;
    if (overlay->activeSelf() != showing) overlay->setActive(showing);
    if (!showing) return;
    // Rounded up for display: 4.2 s left reads "5", and the last part of a second reads "1", not
    // "0". At zero the text changes to the reward line.
    const double left = service_->countdownRemaining();
    if (eng::ui::Text* t = countdown_.get())
        t->text = left > 0 ? fmt::format("{}", static_cast<int>(std::ceil(left))) : "Reward earned";
    // Despite its name this is elapsed seconds, used as the phase of a pulse: the ring's scale
    // swings between 0.94 and 1.06 about every 2.1 s (2π / 3).
    spin_ += world().time().unscaledDeltaTime;
    if (eng::SceneObject* ring = ring_.get())
        ring->node().setLocalScale(glm::vec3(1.0f + 0.06f * std::sin(spin_ * 3.0f)));
    if (auto* in = world().system<eng::Input>(); in && in->getKeyDown(eng::Key::Escape))
        service_->close();
}

void SponsoredBreak::visitRefs(eng::RefVisitor& v) {
    v(overlay_);
    v(countdown_);
    v(ring_);
}

}  // namespace content
