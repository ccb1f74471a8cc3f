/*
 * Builds the panel that explains the chosen entry and keeps its texts current.
 * buildEntryDescription creates the texts once, stores references to them in an EntryDescription
 * component and gives the controller a callback. A choice then runs from that callback through
 * Describe, which asks PartDescription for the wording, to Show, which writes it into the existing
 * texts. update goes through Describe again when the owned level differs from the one last shown.
 * The name and price texts are handed to the controller instead; nothing here fills them.
 */
#include "content/editor/EntryDescription.hpp"

#include <string>

#include "content/editor/EditorWidgets.hpp"
#include "content/ui/FadeIn.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiShapes.hpp"
#include "editor/EditorController.hpp"
#include "editor/PartDescription.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace content::editorScene {

namespace {

using eng::ui::TextAnchor;

// The panel fills the body-part window below its tiles (which end at y -260 in the window).
constexpr glm::vec2 panelAt{0, -388};
constexpr glm::vec2 descriptionPanelSize{840, 232};
// The numbers' table on the panel's right half: a label and the two levels' columns.
constexpr float labelX = 88, nowX = 228, nextX = 348;
// With each x as a box centre, the labels cover 10 to 166, the first value column 170 to 286 and
// the second 290 to 406, inside the panel's edge at 420. The gaps are only 4, so widening one
// column means moving its neighbours.
constexpr float labelWidth = 156, valueWidth = 116;
constexpr float headingY = 93, firstRowY = 63, rowStep = 29;
constexpr float tableFont = 23;
// The summary's place beside the table, and across the panel when there is no table.
constexpr glm::vec2 summaryAt{-205, -12}, summarySize{390, 84};
constexpr glm::vec2 wideSummaryAt{0, -12}, wideSummarySize{800, 84};

const eng::Color priceColor{0.78f, 0.7f, 1, 1};
const eng::Color changeColor{0.55f, 0.9f, 0.62f, 1};
const eng::Color headingColor{0.62f, 0.68f, 0.8f, 1};

eng::ui::Text& text(eng::SceneObject& parent, const char* name, glm::vec2 pos, glm::vec2 size,
                    float font, eng::Color color, TextAnchor anchor) {
    eng::ui::Text& t = label(parent, name, pos, size, "", font, color);
    t.alignment = anchor;
    return t;
}

void place(eng::ui::Text* t, glm::vec2 at, glm::vec2 size) {
    if (!t) return;
    t->node().setLocalPosition({at, 0});
    if (auto* rect = t->object().getComponent<eng::ui::RectTransform>()) rect->size = size;
}

void setText(const eng::Ref<eng::ui::Text>& t, const std::string& s) {
    if (eng::ui::Text* x = t.get()) x->text = s;
}

}  // namespace

// A null info empties entry and stops there: the old texts stay, and update does nothing until
// another entry is chosen.
void EntryDescription::Describe(const EditorImprovement::InfoPtr& info) {
    entry = info;
    if (!info) return;
    shownLevel_ = PartDescription::OwnedLevel(*info);
    Show(PartDescription::ForRecord(*info));
}

void EntryDescription::Show(const PartDescription& d) {
    setText(state, d.state);
    setText(summary, d.summary);
    setText(nextStep, d.nextStep);
    setText(nowHeading, d.nowHeading);
    setText(nextHeading, d.nextHeading);
    // Without rows the summary takes the panel's width, 800 instead of 390. Its place is set on
    // every call, in both cases, because the same text object may have been moved for the previous
    // entry.
    const bool table = !d.rows.empty();
    place(summary.get(), table ? summaryAt : wideSummaryAt, table ? summarySize : wideSummarySize);
    // Runs over the fixed text rows, not the description's: texts left from a longer entry are
    // blanked, and description rows beyond maxRows are dropped.
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool shown = i < d.rows.size();
        const RowTexts& r = rows[i];
        setText(r.label, shown ? d.rows[i].label : "");
        setText(r.now, shown ? d.rows[i].now : "");
        setText(r.next, shown ? d.rows[i].next : "");
        // What the next upgrade changes stands out.
        if (eng::ui::Text* next = r.next.get())
            next->color =
                shown && d.rows[i].next != d.rows[i].now ? changeColor : palette::softText;
    }
}

void EntryDescription::update() {
    const EditorImprovement::InfoPtr& info = entry;
    if (!info) return;
    // Here info refers to entry itself, so Describe must not clear entry before it has read info.
    if (PartDescription::OwnedLevel(*info) != shownLevel_) Describe(info);
}

void EntryDescription::visitRefs(eng::RefVisitor& v) {
    v(state);
    v(summary);
    v(nextStep);
    v(nowHeading);
    v(nextHeading);
    for (RowTexts& r : rows) {
        v(r.label);
        v(r.now);
        v(r.next);
    }
}

void buildEntryDescription(eng::SceneObject& window, EditorController& editor) {
    // The panel's shadow goes and comes with it.
    eng::SceneObject& info = uiNode(window, "Info", panelAt, descriptionPanelSize);
    info.addComponent<eng::ui::CanvasGroup>();
    info.addComponent<FadeIn>().seconds = 0.15f;
    eng::SceneObject& panel = roundedPanel(info, "Panel", {0, 0}, descriptionPanelSize,
                                           eng::Color{0.17f, 0.2f, 0.27f, 1}, 30);
    auto& d = info.addComponent<EntryDescription>();

    auto& name =
        text(panel, "Name", {-275, 82}, {250, 44}, 36, palette::text, TextAnchor::MiddleLeft);
    text(panel, "PriceCaption", {-115, 82}, {70, 44}, 21, palette::softText,
         TextAnchor::MiddleRight)
        .text = "Price";
    auto& cost = text(panel, "Price", {-40, 82}, {70, 44}, 34, priceColor, TextAnchor::MiddleRight);
    d.state =
        &text(panel, "State", {-205, 46}, {390, 28}, 22, headingColor, TextAnchor::MiddleLeft);
    d.summary = &text(panel, "Summary", summaryAt, summarySize, 22, palette::softText,
                      TextAnchor::UpperLeft);
    d.nextStep =
        &text(panel, "NextStep", {0, -93}, {800, 30}, 23, priceColor, TextAnchor::MiddleLeft);
    d.nowHeading = &text(panel, "NowHeading", {nowX, headingY}, {valueWidth, 28}, 20, headingColor,
                         TextAnchor::MiddleCenter);
    d.nextHeading = &text(panel, "NextHeading", {nextX, headingY}, {valueWidth, 28}, 20,
                          headingColor, TextAnchor::MiddleCenter);
    for (int i = 0; i < EntryDescription::maxRows; ++i) {
        // The fifth row lies at 63 - 4 * 29 = -53. A sixth would be at -82 and run into the
        // next-step line, which is centred at -93 and 30 high.
        const float y = firstRowY - rowStep * static_cast<float>(i);
        EntryDescription::RowTexts& r = d.rows[static_cast<size_t>(i)];
        r.label = &text(panel, "RowLabel", {labelX, y}, {labelWidth, rowStep}, tableFont,
                        palette::softText, TextAnchor::MiddleLeft);
        r.now = &text(panel, "RowNow", {nowX, y}, {valueWidth, rowStep}, tableFont, palette::text,
                      TextAnchor::MiddleCenter);
        r.next = &text(panel, "RowNext", {nextX, y}, {valueWidth, rowStep}, tableFont, changeColor,
                       TextAnchor::MiddleCenter);
    }
    info.setActive(false);

    editor.uiImprovementInfo = &info;
    editor.improvementName = &name;
    editor.improvementCost = &cost;
    // The callback holds a Ref and looks it up on each call, so a choice is ignored once the Ref
    // gives null.
    eng::Ref<EntryDescription> ref(&d);
    editor.improvementChosen = [ref](const EditorImprovement::InfoPtr& chosen) {
        if (EntryDescription* p = ref.get()) p->Describe(chosen);
    };
}

}  // namespace content::editorScene
