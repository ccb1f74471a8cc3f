#pragma once
#include <functional>
#include <vector>

#include "editor/SkinPaint.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Sprite.hpp"

class EditorController;

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

// The creature editor's keys and the state its buttons show: Ctrl+Z undoes, Ctrl+Y (or
// Ctrl+Shift+Z) redoes, and the undo and redo buttons are greyed while there is nothing to undo
// or redo. The window switch names the window it opens, the upgrade window the ability, and the
// pattern buttons show the patterns in the creature's colours, painted by the scene's painter.
class EditorKeys : public eng::ComponentOf<EditorKeys> {
public:
    eng::Ref<EditorController> editor;
    eng::Ref<eng::ui::Button> undo, redo;
    eng::Ref<eng::ui::Text> switchCaption;
    eng::Ref<eng::ui::Text> upgradeTitle;
    std::vector<eng::Ref<eng::ui::Image>> patternPreviews;  // in pattern order
    SkinPaint::Colors shownColors{};                        // what the previews show
    std::function<eng::SpritePtr(int pattern, const SkinPaint::Colors&)> paintPattern;

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;
};
