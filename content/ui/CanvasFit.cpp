/*
 * Picks, every frame, whether the canvas scales by width or by height, from the aspect ratios of
 * screen and reference.
 */
#include "content/ui/CanvasFit.hpp"

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"

namespace content {

void CanvasFit::lateUpdate() {
    auto* canvas = object().getComponent<eng::ui::Canvas>();
    if (!canvas) return;
    const glm::ivec2 screen = eng::screenSize(world());
    if (screen.x <= 0 || screen.y <= 0) return;
    const glm::vec2 ref = canvas->referenceResolution;
    // Compares the ratios by cross-multiplying, so nothing is divided: 2560 × 1080 against 1920 ×
    // 1080 gives 2764800 > 2073600, and the height is matched.
    const bool wider = static_cast<float>(screen.x) * ref.y > static_cast<float>(screen.y) * ref.x;
    canvas->matchWidthOrHeight = wider ? 1.0f : 0.0f;
}

}  // namespace content
