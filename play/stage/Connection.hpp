#pragma once
#include <functional>

#include "core/SessionState.hpp"

// Whether the device can reach the network now: the stage hides the revival offer without it
// and asks for no video. Start-up points it at the same check the video service uses (which
// honours --offline); until then the machine's interfaces are asked.
struct Connection : SessionState<Connection> {
    std::function<bool()> reachable;

    static bool Available();
};
