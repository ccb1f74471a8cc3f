#pragma once
#include "engine/render/RenderBackend.hpp"

namespace eng {

// Draws nothing, for headless runs; it still counts what a real backend would have drawn.
class NullBackend : public RenderBackend {
public:
    // bendSkins: whether the renderer still bends skinned meshes every frame (for tests that
    // look at the bent shapes); a headless run has no use for it.
    explicit NullBackend(bool bendSkins = true) : bendSkins_(bendSkins) {}
    void draw(const RenderFrame& frame) override;
    const RenderStats& stats() const override { return stats_; }
    bool readsSkinnedVertices() const override { return bendSkins_; }

private:
    RenderStats stats_;
    bool bendSkins_;
};

}  // namespace eng
