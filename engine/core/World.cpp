#include "engine/core/World.hpp"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace eng {
namespace {

World* currentWorld = nullptr;

// Handles of the original tree and of its copy, sorted by the original's slot. Most templates
// are a handful of objects, so a sorted vector beats a hash map here.
using HandleMap = std::vector<std::pair<uint32_t, Handle>>;

// Points every Ref into the original tree at the matching object of the copy.
class RemapVisitor : public RefVisitor {
public:
    explicit RemapVisitor(const HandleMap& map) : map_(map) {}
    void visit(Handle& h) override {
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
    assert(currentWorld == nullptr && "one world at a time");
    currentWorld = this;
}

World::~World() {
    // Components may look at each other in onDestroy: run every callback before freeing.
    pendingScene_ = -1;
    for (auto& o : live_)
        if (!o->node().parent()) o->surviveLoad_ = false;
    unloadScene();
    live_.clear();
    templates_.clear();
    currentWorld = nullptr;
}

World* World::current() {
    return currentWorld;
}

// ---------------------------------------------------------------- objects

SceneObject& World::newObject(std::string name, bool isTemplate) {
    auto& list = isTemplate ? templates_ : live_;
    list.push_back(std::make_unique<SceneObject>(*this, std::move(name), isTemplate));
    SceneObject& o = *list.back();
    o.slot_ = list.size() - 1;
    return o;
}

SceneObject& World::create(std::string name, Node* parent) {
    SceneObject& o = newObject(std::move(name), false);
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
    templateNames_[name] = root.handle();
}

SceneObject* World::findTemplate(std::string_view name) const {
    auto it = templateNames_.find(std::string(name));
    if (it == templateNames_.end()) return nullptr;
    return static_cast<SceneObject*>(Object::resolve(it->second));
}

void World::componentAttached(Component& c) {
    c.listIndex_ = components_.size();
    components_.push_back(&c);
}

void World::refreshComponent(Component& c) {
    if (c.destroyed_) return;
    bool active = c.owner_->activeInHierarchy();
    if (active && !c.awoken_) {
        c.awoken_ = true;
        c.awake();
        if (c.destroyed_) return;
        active = c.owner_->activeInHierarchy();
    }
    const bool shouldEnable = active && c.enabled_;
    if (shouldEnable && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.onEnable();
        if (!c.started_ && !c.wantsStart_) {
            c.wantsStart_ = true;
            pendingStart_.push_back(c.handle());
        }
    } else if (!shouldEnable && c.enableCalled_) {
        c.enableCalled_ = false;
        c.onDisable();
    }
}

SceneObject& World::instantiate(const SceneObject& original, Node* parent, bool keepWorld) {
    HandleMap map;
    map.reserve(16);
    std::vector<Component*> copies;

    // Copy the tree without waking anything, so every Ref can be remapped first.
    auto copyTree = [&](auto& self, const SceneObject& src) -> SceneObject& {
        SceneObject& dst = newObject(src.name(), false);
        dst.tag_ = src.tag_;
        dst.layer_ = src.layer_;
        dst.activeSelf_ = src.activeSelf_;
        dst.node_.localPosition_ = src.node_.localPosition_;
        dst.node_.localRotation_ = src.node_.localRotation_;
        dst.node_.localScale_ = src.node_.localScale_;
        map.emplace_back(src.handle().index, dst.handle());
        map.emplace_back(src.node_.handle().index, dst.node_.handle());
        for (auto& c : src.components_) {
            if (c->isDestroyed()) continue;
            auto copy = c->clone();
            copy->owner_ = &dst;
            map.emplace_back(c->handle().index, copy->handle());
            copies.push_back(copy.get());
            dst.components_.push_back(std::move(copy));
        }
        for (Node* child : src.node_.children()) {
            if (child->object().isDestroyed()) continue;
            SceneObject& c = self(self, child->object());
            c.node_.parent_ = &dst.node_;
            dst.node_.children_.push_back(&c.node_);
        }
        return dst;
    };
    SceneObject& root = copyTree(copyTree, original);

    std::sort(map.begin(), map.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    RemapVisitor remap(map);
    for (Component* c : copies)
        c->visitRefs(remap);
    for (Component* c : copies)
        componentAttached(*c);

    if (parent && parent->object().isTemplate()) parent = nullptr;
    if (parent) {
        if (keepWorld) {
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

void World::destroy(SceneObject& object, float delay) {
    if (object.isTemplate() || object.destroyed_) return;
    if (delay > 0) {
        timed_.push_back(Timed{time_.time + delay, {}, {}, object.handle()});
        return;
    }
    // Refs stay valid until the end of the frame; then the tree goes. Until then nothing in it
    // is updated any more.
    auto mark = [](auto& self, SceneObject& o) -> void {
        o.destroyed_ = true;
        for (Node* c : o.node().children())
            self(self, c->object());
    };
    mark(mark, object);
    pendingDestroy_.push_back(object.handle());
}

void World::destroy(Component& component, float delay) {
    if (!component.owner_ || component.owner_->isTemplate() || component.destroyed_) return;
    if (delay > 0) {
        timed_.push_back(Timed{time_.time + delay, {}, {}, component.handle()});
        return;
    }
    component.destroyed_ = true;
    pendingDestroy_.push_back(component.handle());
}

void World::destroyImmediate(SceneObject& object) {
    if (object.isTemplate()) return;
    freeTree(object);
}

void World::dontDestroyOnLoad(SceneObject& object) {
    object.node().root()->object().surviveLoad_ = true;
}

void World::finishComponent(Component& c) {
    const bool wasDestroyed = c.destroyed_;
    c.destroyed_ = false;  // let onDisable see a normal component
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.onDisable();
    }
    routines_.stopAll(c);
    cancelInvokes(c);
    if (c.awoken_) c.onDestroy();
    c.destroyed_ = true;
    (void)wasDestroyed;
    if (c.listIndex_ < components_.size() && components_[c.listIndex_] == &c) {
        components_[c.listIndex_] = nullptr;
        componentsDirty_ = true;
    }
}

void World::freeTree(SceneObject& object) {
    // Callbacks first, for the whole subtree, then the memory, children before parents.
    std::vector<SceneObject*> order;
    auto collect = [&](auto& self, SceneObject& o) -> void {
        order.push_back(&o);
        for (Node* c : o.node_.children())
            self(self, c->object());
    };
    collect(collect, object);
    for (SceneObject* o : order) {
        o->destroyed_ = true;
        for (size_t i = 0; i < o->components_.size(); ++i)
            finishComponent(*o->components_[i]);
    }
    object.node_.detachFromParent();
    // The whole subtree goes: unlink it here, so freeing each node does not search its
    // parent's child list (a map root has thousands of children).
    for (SceneObject* o : order) {
        for (Node* c : o->node_.children_)
            c->parent_ = nullptr;
        o->node_.children_.clear();
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* o = *it;
        const size_t slot = o->slot_;
        if (slot >= live_.size() || live_[slot].get() != o) continue;
        std::unique_ptr<SceneObject> owned = std::move(live_[slot]);
        if (slot != live_.size() - 1) {
            live_[slot] = std::move(live_.back());
            live_[slot]->slot_ = slot;
        }
        live_.pop_back();
        owned.reset();
    }
}

void World::flushDestroys() {
    while (!pendingDestroy_.empty()) {
        std::vector<Handle> batch;
        batch.swap(pendingDestroy_);
        for (Handle h : batch) {
            Object* o = Object::resolve(h);
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o)) {
                freeTree(*so);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                SceneObject& owner = c->object();
                finishComponent(*c);
                std::erase_if(owner.components_, [c](auto& p) { return p.get() == c; });
            }
        }
    }
}

std::vector<SceneObject*> World::roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : live_)
        if (!o->node().parent()) out.push_back(o.get());
    return out;
}

SceneObject* World::find(std::string_view name) const {
    for (auto& o : live_)
        if (o->activeInHierarchy() && o->name() == name && !o->isDestroyed()) return o.get();
    return nullptr;
}

// ---------------------------------------------------------------- invokes

void World::invoke(Component* owner, std::function<void()> fn, float delay) {
    timed_.push_back(
        Timed{time_.time + delay, owner ? owner->handle() : Handle{}, std::move(fn), {}});
}

void World::cancelInvokes(Component& owner) {
    const Handle h = owner.handle();
    std::erase_if(timed_, [h](const Timed& t) { return t.fn && t.owner == h; });
}

void World::runTimed() {
    if (timed_.empty()) return;
    std::vector<Timed> due;
    for (auto it = timed_.begin(); it != timed_.end();) {
        if (it->at <= time_.time) {
            due.push_back(std::move(*it));
            it = timed_.erase(it);
        } else {
            ++it;
        }
    }
    for (Timed& t : due) {
        if (t.fn) {
            if (!t.owner.isNull()) {
                auto* c = static_cast<Component*>(Object::resolve(t.owner));
                if (!c || c->isDestroyed()) continue;
            }
            t.fn();
        } else if (Object* o = Object::resolve(t.target)) {
            if (auto* so = dynamic_cast<SceneObject*>(o))
                destroy(*so);
            else if (auto* c = dynamic_cast<Component*>(o))
                destroy(*c);
        }
    }
}

// ---------------------------------------------------------------- scenes

void World::registerScene(int index, SceneBuilder builder) {
    scenes_[index] = std::move(builder);
}

void World::loadScene(int index) {
    if (!hasScene(index)) {
        spdlog::warn("scene {} is not registered; load ignored", index);
        return;
    }
    pendingScene_ = index;
}

void World::unloadScene() {
    for (;;) {
        std::vector<SceneObject*> doomed;
        for (auto& o : live_)
            if (!o->node().parent() && !o->surviveLoad_) doomed.push_back(o.get());
        if (doomed.empty()) break;
        std::vector<Handle> handles;
        for (SceneObject* o : doomed)
            handles.push_back(o->handle());
        for (Handle h : handles)
            if (auto* o = static_cast<SceneObject*>(Object::resolve(h))) freeTree(*o);
    }
    std::erase_if(timed_, [](const Timed& t) {
        return t.fn ? (!t.owner.isNull() && !Object::resolve(t.owner)) : !Object::resolve(t.target);
    });
    compactComponents();
    for (auto& s : systems_)
        s->sceneUnloaded(*this);
}

void World::loadSceneNow(int index) {
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        spdlog::warn("scene {} is not registered; load ignored", index);
        return;
    }
    unloadScene();
    activeScene_ = index;
    time_.timeSinceLevelLoad = 0;
    SceneBuilder builder = it->second;  // the builder may register scenes itself
    builder(*this);
}

// ---------------------------------------------------------------- systems and frames

System& World::addSystem(std::unique_ptr<System> system) {
    systems_.push_back(std::move(system));
    return *systems_.back();
}

void World::compactComponents() {
    if (!componentsDirty_) return;
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->listIndex_ = i;
    componentsDirty_ = false;
}

void World::runStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Handle> batch;
        batch.swap(pendingStart_);
        for (Handle h : batch) {
            auto* c = static_cast<Component*>(Object::resolve(h));
            if (!c) continue;
            c->wantsStart_ = false;
            if (c->started_ || !c->enableCalled_ || c->destroyed_) continue;
            c->started_ = true;
            c->start();
        }
    }
}

void World::step(float unscaledDelta) {
    Time& t = time_;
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
    const int maxSteps = static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime + 0.5f);
    while (fixedAccumulator_ + 1e-7 >= fixedDt && steps < maxSteps) {
        t.fixedTime += fixedDt;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->enableCalled_ && !c->destroyed_ && !c->owner_->destroyed_)
                c->fixedUpdate();
        }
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
    if (steps == maxSteps) fixedAccumulator_ = std::min(fixedAccumulator_, fixedDt);

    runStarts();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enableCalled_ && !c->destroyed_ && !c->owner_->destroyed_)
            c->update();
    }
    routines_.resumeFrame();
    runTimed();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enableCalled_ && !c->destroyed_ && !c->owner_->destroyed_)
            c->lateUpdate();
    }
    for (auto& s : systems_)
        s->render(*this);
    routines_.resumeEndOfFrame();
    for (auto& s : systems_)
        s->endFrame(*this);
    flushDestroys();
    compactComponents();
    if (pendingScene_ >= 0) {
        const int next = pendingScene_;
        pendingScene_ = -1;
        loadSceneNow(next);
    }
}

// ---------------------------------------------------------------- shorthands

SceneObject& instantiate(const SceneObject& original, Node* parent) {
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
