/*
 * Asks the installed check first, and the machine's own interfaces when none is set.
 */
#include "play/stage/Connection.hpp"

#include "engine/platform/Reachability.hpp"

bool Connection::Available() {
    if (const auto& reachable = get().reachable) return reachable();
    return eng::Reachability().reachable();
}
