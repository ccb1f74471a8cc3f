/*
 * Turns a mouse press on a part placed in the container into an Improvement action that moves the
 * part and its partner, with created set to true.
 */
#include "editor/Idle.hpp"

#include <memory>

#include "editor/EditorController.hpp"
#include "editor/Improvement.hpp"
#include "engine/input/Input.hpp"

void Idle::Update() {
    if (!eng::input().getMouseButtonDown(0)) return;
    eng::Node* hit = WskazanyObiekt();
    eng::Node* container = editor->improvementContainer.get();
    // Only placed parts can be picked up: the pointer may be over any other collider.
    if (!hit || !container || hit->parent() != container) return;
    // The two halves of a pair sit side by side, so a press on an odd index is swapped for its
    // partner and the even one is dragged as the main part.
    if (hit->siblingIndex() % 2 == 1) hit = EditorController::GetCopy(*hit);
    if (!hit) return;
    eng::Node* copy = EditorController::GetCopy(*hit);
    auto info = EditorImprovement::Find(editor->improvementsInfo, hit->object().name());
    if (!copy || !info) return;
    editor->improvementInfo = info;
    editor->BeginAction(std::make_unique<Improvement>(*editor, *hit, *copy, true));
}
