#pragma once

namespace eng {

// A system's "already listed" mark on a component. Copies start unlisted, so a duplicated
// object announces itself again.
struct RegisteredFlag {
    bool value = false;
    RegisteredFlag() = default;
    RegisteredFlag(const RegisteredFlag&) {}
    RegisteredFlag& operator=(const RegisteredFlag&) { return *this; }
    RegisteredFlag& operator=(bool v) {
        value = v;
        return *this;
    }
    operator bool() const { return value; }
};

}  // namespace eng
