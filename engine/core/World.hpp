#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/ActiveLists.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/StateStore.hpp"
#include "engine/core/System.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TimerQueue.hpp"
#include "engine/core/TypeIndex.hpp"

namespace eng {

// Builds the objects of one scene into the world.
using SceneBuilder = std::function<void(World&)>;

// The running game: live objects, templates, systems, clocks, routines, the frame order and the
// game's state of the session (state()). Several worlds may live in one process: World::current()
// is the one running (stepping, loading a scene or going away right now, or made current by a
// Scope), else the newest alive, and static game code acts on it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();
    // The world stepping, loading a scene or going away right now, or made current by a Scope;
    // null between such times.
    static World* running();
    // Makes a world the current one for its lifetime.
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        // A world that is going away is not made current again when an outer scope ends.
        void forget(World* gone);

    private:
        World* previous_;
    };

    // --- the game's state of the session: a StateStore::Scope's when the world was made in one,
    // else its own, unless another was handed to it
    StateStore& state() { return *state_; }
    template <class T>
    T& state() {
        return state_->get<T>();
    }
    // Shares a store made before the world (start-up opens the record before the window).
    void useState(std::shared_ptr<StateStore> store) {
        state_ = std::move(store);
        StateStore::refreshCurrent();
    }

    // --- objects
    SceneObject& create(std::string name = "Object", Node* parent = nullptr);
    // The root of a new template tree: held outside the scene, never woken.
    SceneObject& createTemplate(std::string name);
    // A deep copy of a template or of a live object; Refs into the original tree are remapped
    // to the copy. The copy is active unless the original's root is inactive.
    SceneObject& instantiate(const SceneObject& original, Node* parent = nullptr,
                             bool keepWorld = false);
    // A deep copy of a template or a live object as a new template of that name, with its Refs
    // remapped as instantiate does; like any template it is never woken. Content that derives
    // many templates from one (the enemy roster from the creature) starts from it.
    SceneObject& copyAsTemplate(const SceneObject& original, std::string name);
    void destroy(SceneObject& object, float delay = 0);
    void destroy(Component& component, float delay = 0);
    void destroyImmediate(SceneObject& object);
    void dontDestroyOnLoad(SceneObject& object);

    void registerTemplate(const std::string& name, SceneObject& root);
    SceneObject* findTemplate(std::string_view name) const;

    SceneObject* find(std::string_view name) const;  // an active live object by name
    std::vector<SceneObject*> roots() const;         // live objects without a parent
    size_t objectCount() const { return live_.size(); }
    // Active objects' components of a type, in the order of the world's object list. The first
    // lookup of a type indexes it; later ones cost what is alive of that type.
    template <class T>
    T* findObjectOfType() const {
        for (const auto& m : typeIndex_.members(typeid(T), &matchAs<T>, live_))
            if (m.component->object().activeInHierarchy() && !m.component->isDestroyed())
                return static_cast<T*>(m.typed);
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& m : typeIndex_.members(typeid(T), &matchAs<T>, live_))
            if (m.component->object().activeInHierarchy() && !m.component->isDestroyed())
                out.push_back(static_cast<T*>(m.typed));
        return out;
    }
    // The same without building a list: fn(T&) for each, in the same order.
    template <class T, class Fn>
    void forEachObjectOfType(Fn&& fn) const {
        for (const auto& m : typeIndex_.members(typeid(T), &matchAs<T>, live_))
            if (m.component->object().activeInHierarchy() && !m.component->isDestroyed())
                fn(*static_cast<T*>(m.typed));
    }
    template <class T>
    size_t countObjectsOfType() const {
        size_t n = 0;
        forEachObjectOfType<T>([&](T&) { ++n; });
        return n;
    }

    // --- scenes: a load happens at the end of the frame that asked for it
    void registerScene(int index, SceneBuilder builder);
    bool hasScene(int index) const { return scenes_.count(index) != 0; }
    void loadScene(int index);
    void loadSceneNow(int index);  // for start-up and tests
    int activeScene() const { return activeScene_; }

    // --- systems
    System& addSystem(std::unique_ptr<System> system);
    template <class T>
    T* system() const {
        // Components look their systems up when they wake: an exact type match is a pointer
        // compare, far cheaper than a failed dynamic_cast on every other system.
        for (auto& s : systems_)
            if (const System& sys = *s; typeid(sys) == typeid(T)) return static_cast<T*>(s.get());
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- the world's one random stream: seed it (--seed, tests) for a run that repeats
    Random& random() { return random_; }

    // --- time and frames
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    // Runs one frame of unscaledDelta seconds.
    void step(float unscaledDelta);

    // Calls fn after delay seconds (scaled; a negative one counts as none) unless owner is
    // destroyed or cancels its invokes first. Calls due in the same frame run by due time, ties
    // in the order they were made; one made while calls fire runs from the next frame.
    void invoke(Component* owner, std::function<void()> fn, float delay);
    void cancelInvokes(Component& owner);

    // The components each per-frame phase calls (see ActiveLists for when they join and leave).
    const ActiveLists& activeLists() const { return active_; }
    // Delayed calls and destroys still waiting, cancelled ones included until they drop out.
    size_t pendingTimers() const { return timers_.size(); }

    // Bumped by every change of any node's transform, so systems that mirror transforms can skip
    // their scan when nothing moved since they last looked.
    uint64_t transformEpoch() const { return transformEpoch_; }
    void noteTransformChange() { ++transformEpoch_; }

private:
    friend class SceneObject;
    friend class Component;

    SceneObject& newObject(std::string name, bool isTemplate);
    SceneObject& copyTree(const SceneObject& original, bool asTemplate);
    void adopt(SceneObject& object);
    void componentAttached(Component& c);
    void refreshComponent(Component& c);
    void awakeTree(SceneObject& root);
    void runStarts();
    void runTimed();
    void flushDestroys();
    void freeTree(SceneObject& object);
    void finishComponent(Component& c);
    void unlistTree(SceneObject& root);
    void unloadScene();
    bool timerIsStale(const TimerQueue::Timer& t) const;
    void purgeStaleTimers();

    Time time_;
    Random random_;
    std::shared_ptr<StateStore> state_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<SceneObject>> live_;
    std::vector<std::unique_ptr<SceneObject>> templates_;
    std::unordered_map<std::string, Handle> templateNames_;
    ActiveLists active_;
    mutable TypeIndex typeIndex_;  // filled by lookups, hence mutable
    uint64_t nextOrder_ = 0;       // attachment order of components
    std::vector<Handle> pendingStart_;
    std::vector<Handle> pendingDestroy_;
    TimerQueue timers_;
    size_t staleTimers_ = 0;  // cancelled calls still in timers_
    std::vector<std::unique_ptr<System>> systems_;
    std::map<int, SceneBuilder> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    double fixedAccumulator_ = 0;
    uint64_t transformEpoch_ = 0;
};

// Shorthands for game code, acting on the current world.
SceneObject& instantiate(const SceneObject& original, Node* parent = nullptr);
void destroy(SceneObject& object, float delay = 0);
void destroy(Component& component, float delay = 0);
Time& time();

}  // namespace eng
