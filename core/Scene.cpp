/*
 * Checks the requested scene number, records it as the session's current scene and hands it to the
 * running world to load.
 */
#include "core/Scene.hpp"

#include <spdlog/spdlog.h>

#include "engine/core/World.hpp"

bool Scene::Load(SceneName sceneName) {
    const int index = static_cast<int>(sceneName);
    if (!IsSceneName(index)) {
        spdlog::warn("Scene.Load: {} is not a scene; nothing loaded", index);
        return false;
    }
    get().current = sceneName;
    if (eng::World* world = eng::World::current()) world->loadScene(index);
    return true;
}
