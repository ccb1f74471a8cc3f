#pragma once
#include "engine/core/Core.hpp"

class EditorController;

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace content {

// The creature editor's keys and the state its buttons show: Ctrl+Z undoes, Ctrl+Y (or
// Ctrl+Shift+Z) redoes, and the undo and redo buttons are greyed while there is nothing to undo
// or redo. The window switch names the window it opens and the upgrade window the ability.
class EditorKeys : public eng::ComponentOf<EditorKeys> {
public:
    eng::Ref<EditorController> editor;
    eng::Ref<eng::ui::Button> undo, redo;
    eng::Ref<eng::ui::Text> switchCaption;
    eng::Ref<eng::ui::Text> upgradeTitle;

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;
};

}  // namespace content
