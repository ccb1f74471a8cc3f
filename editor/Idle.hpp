#pragma once
#include "editor/EditorAction.hpp"

// Waits for a press on a placed body part and starts moving it.
class Idle : public EditorAction {
public:
    explicit Idle(EditorController& editor) : EditorAction(editor) {}
    void Update() override;
};
