/*
 * A set check decides alone; an empty one falls through to eng::Reachability.
 */
#include "play/stage/Connection.hpp"

#include "engine/platform/Reachability.hpp"

bool Connection::Available() {
    if (reachable) return reachable();
    return eng::Reachability().reachable();
}
