#pragma once
#include "editor/EditorAction.hpp"

// Buys an entry without a body template (a pure ability) when the pointer is released over
// the body's half of the screen.
class ImprovementNull : public EditorAction {
public:
    explicit ImprovementNull(EditorController& editor) : EditorAction(editor) {}
    void Update() override;
};
