/*
 * Waits until button 0 is up, then passes HalfOfTheScreen's verdict to SetImprovement.
 */
#include "editor/ImprovementNull.hpp"

#include "editor/EditorController.hpp"
#include "engine/input/Input.hpp"

void ImprovementNull::Update() {
    if (eng::input().getMouseButton(0)) return;
    editor->SetImprovement(HalfOfTheScreen(), false);
}
