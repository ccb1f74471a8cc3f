#pragma once
#include <cstdint>

namespace eng {

// Identifies an engine object; a handle whose generation no longer matches reads as gone.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
    bool isNull() const { return index == 0; }
};

// Base of everything a Ref can point at (scene objects, nodes, components). Each instance owns
// one slot in a process-wide handle table for its whole lifetime; copies get a slot of their own.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }  // identity is never copied
    virtual ~Object();

    Handle handle() const { return handle_; }

    // The live object behind a handle, or null once it has been freed.
    static Object* resolve(Handle h);
    static uint32_t liveCount();

private:
    Handle handle_;
};

}  // namespace eng
