// Scene loading: the old scene goes whole before the new one is built.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "engine/core/World.hpp"

namespace eng {

// ---------------------------------------------------------------- scenes

void World::registerScene(int index, SceneBuilder builder) {
    scenes_[index] = std::move(builder);
}

// Only notes the index; an unknown one leaves any earlier request standing. There is one slot, so
// of several requests before the load the last wins.
void World::loadScene(int index) {
    if (!hasScene(index)) {
        spdlog::warn("scene {} is not registered; load ignored", index);
        return;
    }
    pendingScene_ = index;
}

void World::unloadScene() {
    // Repeats until no doomed root is left, because the callbacks run by freeTree may create new
    // objects. A callback that made one every time would keep this from ending.
    for (;;) {
        std::vector<SceneObject*> doomed;
        for (auto& o : live_)
            if (!o->node().parent() && !o->surviveLoad_) doomed.push_back(o.get());
        if (doomed.empty()) break;
        std::vector<Handle> handles;
        for (SceneObject* o : doomed)
            handles.push_back(o->handle());
        // Freeing one tree can run callbacks that free another in the list, so each handle is
        // resolved again just before use.
        for (Handle h : handles)
            if (auto* o = static_cast<SceneObject*>(Object::resolve(h))) freeTree(*o);
    }
    purgeStaleTimers();
    active_.settle();
    for (auto& s : systems_)
        s->sceneUnloaded(*this);
}

void World::loadSceneNow(int index) {
    Scope running(*this);
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        spdlog::warn("scene {} is not registered; load ignored", index);
        return;
    }
    // Comes after the lookup, so an unknown index leaves the running scene intact.
    unloadScene();
    activeScene_ = index;
    time_.timeSinceLevelLoad = 0;
    SceneBuilder builder = it->second;  // the builder may register scenes itself
    builder(*this);
}

}  // namespace eng
