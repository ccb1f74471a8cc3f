/*
 * Chooses at compile time between touch and desktop steering, and hands out the matching set of
 * labels for both steering schemes.
 */
#include "content/menu/SteeringWords.hpp"

namespace content {

SteeringDevice steeringDevice() {
#if defined(__ANDROID__)
    return SteeringDevice::Touch;
#else
    return SteeringDevice::Desktop;
#endif
}

const SteeringWords& steeringWords(SteeringDevice device) {
    // Both sets are built once and outlive every call, so returning a reference is sound.
    static const SteeringWords touch{"Touch pad", "Follow the finger", "", "Steering in a stage"};
    static const SteeringWords desktop{
        "Drag the mouse", "Follow the mouse",
        "The arrow keys or WASD steer too, and keys 1 to 4 use the abilities.",
        "Steering: mouse, or arrow keys and WASD"};
    return device == SteeringDevice::Touch ? touch : desktop;
}

}  // namespace content
