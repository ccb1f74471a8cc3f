/*
 * Tallies each frame's non-empty draw items and their triangles, at three vertices or indices
 * each, starting from zero every time and making no graphics calls.
 */
#include "engine/render/null/NullBackend.hpp"

namespace eng {

void NullBackend::draw(const RenderFrame& frame) {
    stats_ = {};
    auto count = [&](const std::vector<DrawItem>& items) {
        for (const auto& d : items) {
            if (d.count == 0) continue;
            ++stats_.drawCalls;
            stats_.triangles += static_cast<int>(d.count / 3);
        }
    };
    for (const auto& p : frame.passes) {
        count(p.opaque);
        count(p.blended);
    }
    count(frame.overlay);
}

}  // namespace eng
