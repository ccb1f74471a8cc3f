#pragma once
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>

// Shared by the fuzz targets: quiet logs and a check that stops the run as a crash.
namespace fuzz {

// The readers log every refused input; at thousands of inputs a second that would be the run.
inline void silenceLogs() {
    spdlog::set_level(spdlog::level::off);
}

// A broken promise of the code under test: libFuzzer keeps the input as a crash.
[[noreturn]] inline void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(condition) ((condition) ? void(0) : ::fuzz::fail(#condition, __FILE__, __LINE__))
