#pragma once

namespace eng {

// The size in pixels of the running world's screen (the window's drawable area), for game code
// that asks for it without a camera at hand: 1920×1080 when nothing draws.
struct Screen {
    static int width();
    static int height();
};

}  // namespace eng
