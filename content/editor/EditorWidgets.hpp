#pragma once
// Small pieces of the editor's interface shared by its windows.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/PointerEvents.hpp"

class EditorController;

namespace eng::ui {
class Button;
}

namespace content::editorScene {

inline const eng::Color quietColor{0.36f, 0.41f, 0.52f, 1};
inline const eng::Color finishColor{0.27f, 0.74f, 0.45f, 1};
inline const eng::Color pointsColor{0.62f, 0.45f, 0.98f, 1};
inline const eng::Color rowColor{0.09f, 0.11f, 0.15f, 0.9f};

// Every press of a button clicks, then does what it is for.
eng::ui::Button& onClick(eng::ui::Button& button, std::function<void()> action);

// A call on the editor, if it is still there.
std::function<void()> onEditor(EditorController& editor, std::function<void(EditorController&)> f);

// A round button showing a picture (an arrow, undo, redo) on a face of the given colour.
eng::ui::Button& iconButton(eng::SceneObject& parent, const char* name, glm::vec2 pos, float side,
                            const eng::SpritePtr& icon, eng::Color face = quietColor);

// Pictures for the buttons above, white on clear.
eng::SpritePtr chevronSprite();  // pointing right
eng::SpritePtr undoSprite();     // a hooked arrow pointing left; redo is it mirrored
eng::SpritePtr redoSprite();
eng::SpritePtr homeSprite();  // a house: back to the menu

// Dragging an entry button out of the window starts placing it on the body.
class EntryDrag : public eng::ComponentOf<EntryDrag>, public eng::ui::BeginDragHandler {
public:
    eng::Ref<EditorController> editor;
    void onBeginDrag(const eng::ui::PointerEventData& e) override;
    void visitRefs(eng::RefVisitor& v) override { v(editor); }
};

}  // namespace content::editorScene
