/*
 * Gives every Object a slot index and a generation from one shared table, so that a handle can be
 * checked without touching the object it names. Construction takes a slot, destruction frees it
 * for reuse, and resolve compares generations.
 */
#include "engine/core/Object.hpp"

#include <vector>

namespace eng {
namespace {

struct Slot {
    Object* target = nullptr;
    uint32_t generation = 1;
};

// Slot 0 stays empty so that a zero handle is always null.
struct HandleTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> freeList;
    uint32_t live = 0;
};

HandleTable& table() {
    static HandleTable t;
    return t;
}

Handle allocate(Object* o) {
    auto& t = table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].target = o;
    ++t.live;
    return Handle{index, t.slots[index].generation};
}

}  // namespace

Object::Object() : handle_(allocate(this)) {}

Object::Object(const Object&) : handle_(allocate(this)) {}

Object::~Object() {
    auto& t = table();
    Slot& s = t.slots[handle_.index];
    s.target = nullptr;
    // Outdates every handle to this object: if it held slot 3 at generation 1, the slot's next
    // user gets {3, 2} and an old {3, 1} resolves to null.
    ++s.generation;
    t.freeList.push_back(handle_.index);
    --t.live;
}

Object* Object::resolve(Handle h) {
    auto& t = table();
    if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.target : nullptr;
}

uint32_t Object::liveCount() {
    return table().live;
}

}  // namespace eng
