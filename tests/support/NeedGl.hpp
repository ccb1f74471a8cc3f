#pragma once

// Picture tests need an offscreen GL context (and the font their texts are drawn with). Where
// the machine has none they skip, so a developer's run still passes; under CI (the CI variable
// set) a missing GL is a failure, so a broken driver set-up never passes as a skipped test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace hatchling::test {

// CI services set CI to "true" or "1"; unset, empty, "0" or "false" is a developer's run.
inline bool underCi() {
    const char* ci = std::getenv("CI");
    if (!ci) return false;
    const std::string_view value(ci);
    return !(value.empty() || value == "0" || value == "false");
}

}  // namespace hatchling::test

// In a test body: NEED_GL(app.ok(), "no offscreen GL here: " << app.error());
#define NEED_GL(available, why)                                               \
    do {                                                                      \
        if (!(available)) {                                                   \
            if (::hatchling::test::underCi())                                 \
                FAIL() << why << " (under CI this is a failure, not a skip)"; \
            else                                                              \
                GTEST_SKIP() << why;                                          \
        }                                                                     \
    } while (false)
