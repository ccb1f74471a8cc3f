#pragma once
#include "engine/core/Core.hpp"

namespace content {

// Keeps the whole reference layout of its object's canvas on screen: on a screen narrower than
// the reference the canvas matches its width, on a wider one its height, so nothing laid out on
// the 1920 × 1080 canvas is ever cut off (the spare room goes to the sides or to top and bottom).
class CanvasFit : public eng::ComponentOf<CanvasFit> {
public:
    void start() override { lateUpdate(); }
    void lateUpdate() override;
};

}  // namespace content
