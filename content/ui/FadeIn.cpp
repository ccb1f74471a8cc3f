/*
 * Restarts a smoothstep ease of alpha and scale at each enabling, on unscaled time so that slowed
 * or paused game time does not hold it up.
 */
#include "content/ui/FadeIn.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace content {

void FadeIn::onEnable() {
    // Read once only: an object hidden halfway through its ease still has a reduced scale, and
    // taking that as the resting one would shrink it.
    if (!scaleKnown_) {
        scale_ = node().localScale().x;
        scaleKnown_ = true;
    }
    t_ = 0;
    apply(0);
}

void FadeIn::update() {
    if (t_ >= seconds) return;
    t_ += world().time().unscaledDeltaTime;
    apply(seconds > 0 ? std::min(t_ / seconds, 1.0f) : 1.0f);
}

void FadeIn::apply(float k) {
    const float eased = k * k * (3 - 2 * k);
    if (auto* g = object().getComponent<eng::ui::CanvasGroup>()) g->alpha = eased;
    const float s = scale_ * (fromScale + (1 - fromScale) * eased);
    node().setLocalScale({s, s, 1});
}

}  // namespace content
