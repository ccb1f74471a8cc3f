#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderBackend.hpp"

namespace eng {

// Draws frames with OpenGL 3.3 core or OpenGL ES 3.0, whichever context is current when it is
// made (the App makes the context). Meshes and textures are uploaded on first use and again
// when their version changes; GPU copies unused for a while are freed.
class GlBackend : public RenderBackend {
public:
    // Null with a reason when the current context cannot run the shaders.
    static std::unique_ptr<GlBackend> create(std::string& error);
    ~GlBackend() override;

    void draw(const RenderFrame& frame) override;
    bool readPixels(int& width, int& height, std::vector<Color32>& topDown) override;
    bool drawOffscreen(const RenderFrame& frame, std::vector<Color32>& topDown) override;
    const RenderStats& stats() const override { return stats_; }
    void finish() override;
    bool isGles() const { return gles_; }

private:
    struct Impl;
    explicit GlBackend(std::unique_ptr<Impl> impl, bool gles);
    std::unique_ptr<Impl> impl_;
    bool gles_;
    RenderStats stats_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};

}  // namespace eng
