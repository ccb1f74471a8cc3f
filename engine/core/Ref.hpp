#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Object.hpp"

namespace eng {

// A non-owning handle to an engine object that reads null once its target is freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Object::resolve(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    Handle handle() const { return handle_; }
    Handle& handleSlot() { return handle_; }  // for remapping after a copy
    void reset() { handle_ = {}; }

private:
    Handle handle_;
};

// Visits every Ref a component holds, so copies of a template can point into the copy.
class RefVisitor {
public:
    virtual ~RefVisitor() = default;
    virtual void visit(Handle& h) = 0;

    template <class T>
    void operator()(Ref<T>& r) {
        visit(r.handleSlot());
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) {
        for (auto& r : refs)
            visit(r.handleSlot());
    }
};

}  // namespace eng
