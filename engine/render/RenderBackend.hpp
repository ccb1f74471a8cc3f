#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/render/RenderFrame.hpp"

namespace eng {

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
};

// Turns a RenderFrame into pixels (or, for the null backend, into nothing).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void draw(const RenderFrame& frame) = 0;
    // The last drawn frame, top row first; false when there are no pixels to read.
    virtual bool readPixels(int& width, int& height, std::vector<Color32>& topDown) {
        (void)width, (void)height, (void)topDown;
        return false;
    }
    // Draws the frame into a picture of the frame's size of its own, leaving the screen and the
    // last drawn frame as they were; false when this backend makes no pixels.
    virtual bool drawOffscreen(const RenderFrame& frame, std::vector<Color32>& topDown) {
        (void)frame, (void)topDown;
        return false;
    }
    virtual const RenderStats& stats() const = 0;
    // Whether drawing looks at the bent vertices of skinned meshes. One that only counts
    // draws lets the renderer bend a mesh once for its shape instead of every frame.
    virtual bool readsSkinnedVertices() const { return true; }
    // Waits until the drawing asked for so far is done (benchmarks; a frame never needs it).
    virtual void finish() {}
};

}  // namespace eng
