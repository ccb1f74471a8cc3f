#pragma once

namespace eng {

// SIGINT and SIGTERM ask the running program to stop: the handler only records which signal came
// (a sig_atomic_t), and the main loop, which looks at it once a frame, ends the run as a quit
// would, so the report is written and the store closed by the ordinary way out. A second signal
// of either kind finds the system's own action back in place and ends the process at once, for
// a run that no longer reaches its loop.
//
// Installing unblocks both signals (a launcher may have blocked them), so one sent before the
// program was ready is taken as soon as it is. Installing twice is harmless.
void installStopSignals();
// The signal that asked to stop (SIGINT or SIGTERM), or 0.
int stopSignal();
// "SIGINT", "SIGTERM" or "" for stopSignal()'s value.
const char* stopSignalName(int signal);
// For tests: forget a recorded signal and put the handlers back.
void resetStopSignal();

}  // namespace eng
