/*
 * Owns live objects and templates, copies trees of them and drives the frame. New objects start
 * inactive; hierarchyChanged() or setParent() brings live ones into the scene, and
 * refreshComponent() runs awake and onEnable and queues start for runStarts(). step() fixes the
 * order of a frame, from input through fixed steps, updates and rendering to the destroys and a
 * pending scene load. While a Scope lasts, its world is the running one, which also decides the
 * current StateStore.
 */
#include "engine/core/World.hpp"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace eng {
namespace {

// Worlds alive, the newest last, and the one a Scope made current.
std::vector<World*> liveWorlds;
World* scopedWorld = nullptr;

// Handles of the original tree and of its copy, sorted by the original's slot. Most templates
// are a handful of objects, so a sorted vector beats a hash map here.
using HandleMap = std::vector<std::pair<uint32_t, Handle>>;

// Points every Ref into the original tree at the matching object of the copy.
class RemapVisitor : public RefVisitor {
public:
    explicit RemapVisitor(const HandleMap& map) : map_(map) {}
    void visit(Handle& h) override {
        // A dead handle is left as it is. A live one outside the copied tree has no entry in the
        // map and keeps its target.
        if (Object::resolve(h) == nullptr) return;
        auto it = std::lower_bound(map_.begin(), map_.end(), h.index,
                                   [](const auto& e, uint32_t i) { return e.first < i; });
        if (it != map_.end() && it->first == h.index) h = it->second;
    }

private:
    const HandleMap& map_;
};

}  // namespace

World::World() : routines_(time_) {
    // The state must be in place before refreshCurrent(), which may take this world's store as the
    // current one.
    state_ = StateStore::scoped();
    if (!state_) state_ = std::make_shared<StateStore>();
    liveWorlds.push_back(this);
    StateStore::refreshCurrent();
}

World::~World() {
    // What goes away with the world (its objects' onDestroy, its state's destructors) acts on it.
    Scope running(*this);
    // Components may look at each other in onDestroy: run every callback before freeing.
    pendingScene_ = -1;
    for (auto& o : live_)
        if (!o->node().parent()) o->surviveLoad_ = false;
    unloadScene();
    live_.clear();
    templates_.clear();
    // A store of the world's own goes with it; a shared one lives on with its other owners.
    if (state_.use_count() == 1) state_->clear();
    std::erase(liveWorlds, this);
    // If the world is destroyed inside a Scope of its own, previous_ points to it, and ending this
    // scope would make a dead world current again.
    running.forget(this);
    StateStore::refreshCurrent();
}

World* World::running() {
    return scopedWorld;
}

World* World::current() {
    if (scopedWorld) return scopedWorld;
    return liveWorlds.empty() ? nullptr : liveWorlds.back();
}

World::Scope::Scope(World& world) : previous_(scopedWorld) {
    scopedWorld = &world;
    StateStore::refreshCurrent();
}

World::Scope::~Scope() {
    scopedWorld = previous_;
    StateStore::refreshCurrent();
}

void World::Scope::forget(World* gone) {
    if (previous_ == gone) previous_ = nullptr;
}

// ---------------------------------------------------------------- objects

SceneObject& World::newObject(std::string name, bool isTemplate) {
    auto& list = isTemplate ? templates_ : live_;
    list.push_back(std::make_unique<SceneObject>(*this, std::move(name), isTemplate));
    SceneObject& o = *list.back();
    // Slots count within the object's own list, so a live object and a template can have the same
    // one.
    o.slot_ = list.size() - 1;
    return o;
}

SceneObject& World::create(std::string name, Node* parent) {
    SceneObject& o = newObject(std::move(name), false);
    // A template can't be the parent of a live object: the new object becomes a root instead.
    if (parent && !parent->object().isTemplate())
        o.node().setParent(parent, false);
    else
        o.hierarchyChanged();
    return o;
}

SceneObject& World::createTemplate(std::string name) {
    SceneObject& o = newObject(std::move(name), true);
    return o;
}

void World::registerTemplate(const std::string& name, SceneObject& root) {
    // Registering a name again replaces the earlier entry. Holding a handle lets findTemplate()
    // return null once the template is freed.
    templateNames_[name] = root.handle();
}

SceneObject* World::findTemplate(std::string_view name) const {
    auto it = templateNames_.find(std::string(name));
    if (it == templateNames_.end()) return nullptr;
    return static_cast<SceneObject*>(Object::resolve(it->second));
}

void World::componentAttached(Component& c) {
    // Numbers rise in order of attachment, which TypeIndex uses to order components on the same
    // object.
    c.order_ = nextOrder_++;
    c.hooks_ = c.hooks();
    typeIndex_.componentAttached(c);
}

// Brings a component in line with its object's active state and its own enabled flag. Each flag is
// set before its callback, so a nested call doesn't run the same callback twice. A disabled
// component on an active object still gets awake, but no onEnable.
void World::refreshComponent(Component& c) {
    if (c.destroyed_) return;
    bool active = c.owner_->activeInHierarchy();
    if (active && !c.awoken_) {
        c.awoken_ = true;
        c.awake();
        // awake() may have destroyed the component or switched its object off, so both are looked
        // at afresh.
        if (c.destroyed_) return;
        active = c.owner_->activeInHierarchy();
    }
    const bool shouldEnable = active && c.enabled_;
    if (shouldEnable && !c.enableCalled_) {
        // Listed before onEnable, so that onEnable disabling it again leaves it unlisted.
        c.enableCalled_ = true;
        if (!c.owner_->destroyed_) active_.add(c);
        c.onEnable();
        // Queued even if onEnable disabled it again; runStarts() then skips it, and the next
        // enable queues it anew.
        if (!c.started_ && !c.wantsStart_) {
            c.wantsStart_ = true;
            pendingStart_.push_back(c.handle());
        }
    } else if (!shouldEnable && c.enableCalled_) {
        c.enableCalled_ = false;
        active_.remove(c);
        c.onDisable();
    }
}

// Returns a copy that is not yet awake: the caller must place it in the hierarchy. Destroyed
// components and children are left out, so a Ref to one of them isn't remapped.
SceneObject& World::copyTree(const SceneObject& original, bool asTemplate) {
    HandleMap map;
    map.reserve(16);
    std::vector<Component*> copies;

    // Copy the tree without waking anything, so every Ref can be remapped first.
    auto copy = [&](auto& self, const SceneObject& src) -> SceneObject& {
        SceneObject& dst = newObject(src.name(), asTemplate);
        dst.tag_ = src.tag_;
        dst.layer_ = src.layer_;
        dst.activeSelf_ = src.activeSelf_;
        dst.node_.localPosition_ = src.node_.localPosition_;
        dst.node_.localRotation_ = src.node_.localRotation_;
        dst.node_.localScale_ = src.node_.localScale_;
        // Objects, nodes and components all go in the map, since a Ref can point to any engine
        // object.
        map.emplace_back(src.handle().index, dst.handle());
        map.emplace_back(src.node_.handle().index, dst.node_.handle());
        for (auto& c : src.components_) {
            if (c->isDestroyed()) continue;
            auto clone = c->clone();
            clone->owner_ = &dst;
            map.emplace_back(c->handle().index, clone->handle());
            copies.push_back(clone.get());
            dst.components_.push_back(std::move(clone));
        }
        for (Node* child : src.node_.children()) {
            if (child->object().isDestroyed()) continue;
            SceneObject& c = self(self, child->object());
            // Linked by hand rather than with setParent(), which could wake the child before its
            // Refs are remapped.
            c.node_.parent_ = &dst.node_;
            dst.node_.children_.push_back(&c.node_);
        }
        return dst;
    };
    SceneObject& root = copy(copy, original);

    // RemapVisitor searches by halves, so the map must be sorted before the first visit.
    std::sort(map.begin(), map.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    RemapVisitor remap(map);
    for (Component* c : copies)
        c->visitRefs(remap);
    // Template components join the frame only through their instances.
    if (!asTemplate)
        for (Component* c : copies)
            componentAttached(*c);
    return root;
}

SceneObject& World::copyAsTemplate(const SceneObject& original, std::string name) {
    SceneObject& root = copyTree(original, true);
    root.setName(std::move(name));
    return root;
}

SceneObject& World::instantiate(const SceneObject& original, Node* parent, bool keepWorld) {
    SceneObject& root = copyTree(original, false);
    if (parent && parent->object().isTemplate()) parent = nullptr;
    if (parent) {
        if (keepWorld) {
            // With no parent yet, local values are world values, so the original's world pose goes
            // in here for setParent() to keep.
            root.node_.localPosition_ = original.node_.position();
            root.node_.localRotation_ = original.node_.rotation();
            root.node_.localScale_ = original.node_.lossyScale();
        }
        root.node_.setParent(parent, keepWorld);  // wakes the copy if the parent is active
    } else {
        root.hierarchyChanged();
    }
    return root;
}

std::vector<SceneObject*> World::roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : live_)
        if (!o->node().parent()) out.push_back(o.get());
    return out;
}

SceneObject* World::find(std::string_view name) const {
    // The first match in slot order wins, and slots can change as objects are freed, so don't rely
    // on which of two equal names is found.
    for (auto& o : live_)
        if (o->activeInHierarchy() && o->name() == name && !o->isDestroyed()) return o.get();
    return nullptr;
}

// ---------------------------------------------------------------- systems and frames

System& World::addSystem(std::unique_ptr<System> system) {
    systems_.push_back(std::move(system));
    return *systems_.back();
}

void World::runStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Handle> batch;
        // Starts queued by a start() land in the emptied list and run in the next round, before
        // this method returns.
        batch.swap(pendingStart_);
        for (Handle h : batch) {
            auto* c = static_cast<Component*>(Object::resolve(h));
            if (!c) continue;
            // Cleared even when the start is skipped below, so that enabling the component later
            // can queue it again.
            c->wantsStart_ = false;
            if (c->started_ || !c->enableCalled_ || c->destroyed_) continue;
            c->started_ = true;
            c->start();
        }
    }
}

void World::step(float unscaledDelta) {
    Scope running(*this);
    Time& t = time_;
    // Only the scaled clocks use the cut delta: with the default limit, a frame of 0.5 s adds 0.5
    // to unscaledTime but about 0.333 to time at scale 1.
    const float dt = std::min(unscaledDelta, t.maximumDeltaTime);
    t.unscaledDeltaTime = unscaledDelta;
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += unscaledDelta;
    t.timeSinceLevelLoad += t.deltaTime;
    ++t.frameCount;

    for (auto& s : systems_)
        s->beginFrame(*this);
    runStarts();

    fixedAccumulator_ += t.deltaTime;
    const double fixedDt = t.fixedDeltaTime;
    const float frameDelta = t.deltaTime;
    int steps = 0;
    // With the defaults, (1/3) / (1/30) + 0.5 is about 10.5, so 10 steps at most; the half guards
    // against a quotient just under 10.
    const int maxSteps = static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime + 0.5f);
    // The small margin lets a step run when rounding leaves the sum a hair short of fixedDt.
    while (fixedAccumulator_ + 1e-7 >= fixedDt && steps < maxSteps) {
        t.fixedTime += fixedDt;
        t.inFixedStep = true;
        // Code in the step reads the fixed delta through deltaTime; the frame's own value is put
        // back after each step.
        t.deltaTime = t.fixedDeltaTime;
        active_.run(ActiveLists::kFixedUpdate);
        routines_.resumeFixedStep();
        for (auto& s : systems_)
            s->fixedStep(*this, t.fixedDeltaTime);
        for (auto& s : systems_)
            s->afterFixedStep(*this);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
        fixedAccumulator_ -= fixedDt;
        ++steps;
    }
    // At the cap, drop the backlog beyond one step: at time scale 2 a cut frame adds 0.667 s, ten
    // steps use 0.333, and the remaining 0.333 becomes 0.033.
    if (steps == maxSteps) fixedAccumulator_ = std::min(fixedAccumulator_, fixedDt);

    // Components enabled during the fixed steps get their start before their first update.
    runStarts();
    active_.run(ActiveLists::kUpdate);
    routines_.resumeFrame();
    runTimed();
    active_.run(ActiveLists::kLateUpdate);
    for (auto& s : systems_)
        s->render(*this);
    routines_.resumeEndOfFrame();
    for (auto& s : systems_)
        s->endFrame(*this);
    flushDestroys();
    active_.settle();
    if (pendingScene_ >= 0) {
        const int next = pendingScene_;
        // Reset before loading, so that a scene asked for during the load isn't wiped out here.
        pendingScene_ = -1;
        loadSceneNow(next);
    }
}

// ---------------------------------------------------------------- shorthands

SceneObject& instantiate(const SceneObject& original, Node* parent) {
    // The shorthands act on the running world, else the newest alive, so at least one world must
    // exist.
    return World::current()->instantiate(original, parent);
}
void destroy(SceneObject& object, float delay) {
    World::current()->destroy(object, delay);
}
void destroy(Component& component, float delay) {
    World::current()->destroy(component, delay);
}
Time& time() {
    return World::current()->time();
}

}  // namespace eng
