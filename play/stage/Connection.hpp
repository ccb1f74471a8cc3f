#pragma once
#include <functional>

// Whether the device can reach the network now: the stage hides the revival offer without it
// and asks for no video. Start-up points it at the same check the video service uses (which
// honours --offline); until then the machine's interfaces are asked.
struct Connection {
    static inline std::function<bool()> reachable;

    static bool Available();
};
