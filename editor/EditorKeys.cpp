/*
 * Polls the keyboard and refreshes buttons, captions and pattern previews from the editor's state
 * on each update. One readiness check governs both the shortcuts and the history buttons, so they
 * agree on when a step is allowed. The rest is copied from the controller, and nothing is done
 * without one.
 */
#include "editor/EditorKeys.hpp"

#include "core/Main.hpp"
#include "editor/EditorController.hpp"
#include "editor/Idle.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

void EditorKeys::visitRefs(eng::RefVisitor& v) {
    v(editor);
    v(undo);
    v(redo);
    v(switchCaption);
    v(upgradeTitle);
    v(patternPreviews);
}

void EditorKeys::update() {
    EditorController* e = editor.get();
    if (!e) return;
    // No history steps while the picker is open or a part is held.
    const bool ready = e->enabled() && dynamic_cast<Idle*>(e->action.get()) != nullptr;
    if (auto* in = world().system<eng::Input>()) {
        using eng::Key;
        const bool ctrl = in->getKey(Key::LeftControl) || in->getKey(Key::RightControl);
        const bool shift = in->getKey(Key::LeftShift) || in->getKey(Key::RightShift);
        // Shift is tested inside the Z branch, so one key press triggers either undo or redo, not
        // both.
        if (ready && ctrl && in->getKeyDown(Key::Z)) {
            if (shift)
                e->Redo();
            else
                e->Undo();
        } else if (ready && ctrl && in->getKeyDown(Key::Y)) {
            e->Redo();
        }
    }
    if (eng::ui::Button* b = undo.get()) b->interactable = ready && e->CanUndo();
    if (eng::ui::Button* b = redo.get()) b->interactable = ready && e->CanRedo();
    if (eng::ui::Text* t = switchCaption.get())
        t->text = e->visibilityOfImprovementWindow ? "Appearance" : "Body parts";
    if (eng::ui::Text* t = upgradeTitle.get()) {
        // Null when the slot is empty or none is open, which gives the general title.
        const Progress::Ability* a = e->AbilityInfo();
        t->text = a ? Main::AddSpacesToSentence(a->name) : "Upgrade";
    }
    // Painting runs only when the colours differ from those last shown, not on each update.
    if (paintPattern && e->colors != shownColors) {
        shownColors = e->colors;
        for (size_t i = 0; i < patternPreviews.size(); ++i)
            if (eng::ui::Image* image = patternPreviews[i].get())
                image->sprite = paintPattern(static_cast<int>(i), shownColors);
    }
}
