#pragma once
#include "engine/render/RenderBackend.hpp"

namespace eng {

// Draws nothing, for headless runs; it still counts what a real backend would have drawn.
class NullBackend : public RenderBackend {
public:
    void draw(const RenderFrame& frame) override;
    const RenderStats& stats() const override { return stats_; }

private:
    RenderStats stats_;
};

}  // namespace eng
