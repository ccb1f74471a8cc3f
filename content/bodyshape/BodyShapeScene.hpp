#pragma once
#include "core/Scene.hpp"

namespace eng {
class World;
}

namespace content {

inline constexpr int bodyShapeEditorSceneIndex = static_cast<int>(SceneName::BodyShapeEditor);

struct BodyShapeSceneOptions {
    // The interface's size: 1 normal, below it smaller, above it larger; taken within 0.7 to
    // 1.3, and smaller still where the screen cannot hold the columns at that size.
    float uiScale = 1;
};

// The body-shape editor, under SceneName::BodyShapeEditor's number: the new creature's bare body
// on its stand, one slider beside each of its nine bones, the food choice, "Restore" and
// "Next", which stores the shape and food in the record (slot Progress::get().id) and opens the
// creature editor. Escape goes back to the menu.
void registerBodyShapeEditorScene(eng::World& world, BodyShapeSceneOptions options = {});

}  // namespace content
