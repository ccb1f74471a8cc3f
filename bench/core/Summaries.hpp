#pragma once
#include <time.h>

namespace corebench {

// This thread's CPU time in microseconds: other work on a shared machine does not count.
inline double cpuUs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec * 1e-3;
}

// Side-by-side figures, timed in interleaved rounds so both sides of a ratio see the same
// machine state; printed after Google Benchmark's table.
void printWorldStepSummary();
void printTimerSummary();

}  // namespace corebench
