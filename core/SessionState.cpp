/*
 * Logs which state type was asked for, then ends the process.
 */
#include "core/SessionState.hpp"

#include <spdlog/spdlog.h>
#include <cstdlib>

void noSessionRunning(const char* what) {
    spdlog::critical("game state ({}) asked for with no world or session running", what);
    std::abort();
}
