#pragma once

namespace eng {

// Whether work can run on threads of its own. The browser build has none (so it needs no
// special server headers): work that would go to a thread is done on the caller's instead.
constexpr bool threadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

}  // namespace eng
