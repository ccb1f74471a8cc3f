#pragma once
#include <string>

namespace content {

// What the player steers with, which decides how the two steering schemes are named: a phone's
// finger, or a desk's mouse and keys. The schemes and the stored option stay the same.
enum class SteeringDevice { Touch, Desktop };

// The device this build runs on: phones (Android) steer by touch, everything else (the desktop
// window, the browser) with a mouse and keys.
SteeringDevice steeringDevice();

struct SteeringWords {
    std::string pad;     // scheme 0: a pad that opens where the press lands
    std::string point;   // scheme 1: the creature heads for the press
    std::string keys;    // what else steers, for the first-run window
    std::string option;  // the options window's heading over the two schemes
};

const SteeringWords& steeringWords(SteeringDevice device = steeringDevice());

}  // namespace content
