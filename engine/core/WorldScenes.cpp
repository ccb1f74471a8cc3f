// Delayed calls, delayed destroys and scene loading.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "engine/core/World.hpp"

namespace eng {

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

}  // namespace eng
