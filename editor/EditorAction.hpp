#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Node.hpp"
#include "engine/physics3d/RaycastHit3D.hpp"

class EditorController;

// What the creature editor does with the pointer at present. The controller hands every frame
// to the current action; an action hands control back through the controller.
class EditorAction {
public:
    explicit EditorAction(EditorController& editor) : editor(&editor) {}
    virtual ~EditorAction() = default;

    EditorController* editor;
    std::vector<std::string> parents;  // the dragged entry's holders (Improvement only)

    virtual void End() {}
    virtual void Update() {}

    // The pointer is over the body's half of the screen (right of the integer half width).
    static bool HalfOfTheScreen();
    // The pointer's world point at depth -10 through the main camera, with z = 0.
    static glm::vec3 WskazanyPunkt();
    // The node of the first 2D collider a short ray down from the pointer meets, or null.
    static eng::Node* WskazanyObiekt();
    // A 3D ray from (0, y, 0) along +x: the body's left outline at that height.
    static eng::RaycastHit3D WskazaneMiejsce(glm::vec2 punkt);
    // Turns obiekt about +z so that its right axis points at punkt.
    static void Obrot(eng::Node& obiekt, glm::vec3 punkt);
};
