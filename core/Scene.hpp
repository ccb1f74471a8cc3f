#pragma once
#include "core/SessionState.hpp"

// The four scenes; the value is also the scene's number in the world's scene list.
enum class SceneName { Menu = 0, BodyShapeEditor = 1, CreatureEditor = 2, Game = 3 };

struct Scene : SessionState<Scene> {
    // The scene most recently asked for in this session.
    SceneName current = SceneName::Menu;

    // Asks the world to replace the current scene at the end of the frame. Anything but the
    // four scene values is refused (false) and changes nothing.
    static bool Load(SceneName sceneName);
    static bool IsSceneName(int value) { return value >= 0 && value <= 3; }
};
