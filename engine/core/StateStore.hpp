#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

// The state a game keeps for one session, beyond the objects of a scene: one object of each type
// asked for, made (default-constructed) the first time it is asked for and dropped with the store,
// the newest first. Every world owns one, or shares one the application hands it, so two worlds
// never see each other's state.
//
// Code that has no world at hand (a static helper, start-up before the window) reaches the store
// that is current: that of the world running now (stepping, loading a scene, going away, or made
// current by a World::Scope), else the one a StateStore::Scope made current, else that of the
// newest world alive. A world made while a StateStore::Scope lasts shares that scope's store.
class StateStore {
public:
    StateStore() = default;
    ~StateStore() { clear(); }
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    template <class T>
    T& get() {
        const size_t slot = slotOf<T>();
        if (slot < slots_.size() && slots_[slot]) [[likely]]
            return static_cast<Holder<T>&>(*slots_[slot]).value;
        if (slot >= slots_.size()) slots_.resize(slot + 1);
        std::unique_ptr<Slot>& s = slots_[slot];
        if (!s) {
            s = std::make_unique<Holder<T>>();
            made_.push_back(slot);
        }
        return static_cast<Holder<T>&>(*s).value;
    }
    // Drops every state object, the newest first: the next get() makes a fresh one.
    void clear();

    // The store of the code running now; null when there is none. Game code asks for it all the
    // time, so it is kept ready whenever a world or scope comes or goes.
    static StateStore* current() { return current_; }
    // Works current() out again (worlds and scopes call it when they change).
    static void refreshCurrent();

    // Makes a store current for its lifetime, and the store of the worlds made meanwhile
    // (start-up code that runs before any world, a test's own session).
    class Scope {
    public:
        explicit Scope(std::shared_ptr<StateStore> store);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<StateStore> store_;
        std::shared_ptr<StateStore> previous_;
    };
    // The store a StateStore::Scope made current; null outside every scope.
    static std::shared_ptr<StateStore> scoped();

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct Holder : Slot {
        T value{};
    };
    static size_t nextSlot();
    // One number per type for the process: a type's place in every store.
    template <class T>
    struct SlotOf {
        static inline const size_t value = nextSlot();
    };
    template <class T>
    static size_t slotOf() {
        return SlotOf<T>::value;
    }

    static inline StateStore* current_ = nullptr;

    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<size_t> made_;  // the order the slots were made in
};

}  // namespace eng
