#pragma once
// The panel under the body-part window's tiles that tells what the chosen entry does.
#include <array>

#include "editor/EditorImprovement.hpp"
#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"

class EditorController;
struct PartDescription;

namespace content::editorScene {

// Fills the panel's texts for the chosen entry, and again when the creature's level of it
// changes (an upgrade while the panel is open).
class EntryDescription : public eng::ComponentOf<EntryDescription> {
public:
    static constexpr int maxRows = 5;
    struct RowTexts {
        eng::Ref<eng::ui::Text> label, now, next;
    };
    eng::Ref<eng::ui::Text> state, summary, nextStep, nowHeading, nextHeading;
    std::array<RowTexts, maxRows> rows;
    EditorImprovement::InfoPtr entry;

    void Describe(const EditorImprovement::InfoPtr& info);
    void Show(const PartDescription& d);

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    int shownLevel_ = -1;
};

// The information panel of the chosen entry (name, price, what it does, its numbers) at the
// bottom of the body-part window; sets the controller's fields for it.
void buildEntryDescription(eng::SceneObject& window, EditorController& editor);

}  // namespace content::editorScene
