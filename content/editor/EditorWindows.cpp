/*
 * Builds the editor's interface on one canvas and wires it to the controller. buildEditorWindows
 * creates the root, gives the left half to the body-part and appearance windows and the right half
 * to points, history buttons, message, slots and Finish, and ends with the focus ring and its
 * scopes. The helpers fill the controller's fields as they go, so the controller must not run
 * before they are done. The buttons made here call back through onEditor or a Ref, which do
 * nothing once the target is gone.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/cards/CardShare.hpp"
#include "content/creature/SkinPatterns.hpp"
#include "content/editor/EditorIcons.hpp"
#include "content/editor/EditorSceneParts.hpp"
#include "content/editor/EditorWidgets.hpp"
#include "content/editor/EntryDescription.hpp"
#include "content/ui/ButtonFocus.hpp"
#include "content/ui/CanvasFit.hpp"
#include "content/ui/FadeIn.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiScale.hpp"
#include "content/ui/UiShapes.hpp"
#include "core/Main.hpp"
#include "core/Scene.hpp"
#include "editor/ColorPalette.hpp"
#include "editor/EditorController.hpp"
#include "editor/EditorKeys.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "record/Progress.hpp"

namespace content::editorScene {

namespace {

using eng::ui::TextAnchor;

const eng::Color tileColor{0.2f, 0.23f, 0.3f, 1};
constexpr glm::vec2 tileSize{250, 250};
constexpr glm::vec2 panelSize{900, 1020};
// How long the warning of a first Menu press with unsaved changes holds the second press.
constexpr double leaveConfirmSeconds = 3.0;

// Places entry i in rows of three around the middle of an 860 by 560 area: x is -285, 0 or 285,
// and y drops by 270 a row from 135. Entry 4 lands at (0, -135). A seventh entry would start a
// third row at -405, below the area.
glm::vec2 gridCell(int i) {
    return {-285.0f + 285.0f * static_cast<float>(i % 3),
            135.0f - 270.0f * static_cast<float>(i / 3)};
}

eng::ui::Text& leftLabel(eng::SceneObject& parent, const char* name, glm::vec2 pos, glm::vec2 size,
                         const std::string& text, float fontSize,
                         eng::Color color = palette::text) {
    eng::ui::Text& t = label(parent, name, pos, size, text, fontSize, color);
    t.alignment = TextAnchor::MiddleLeft;
    return t;
}

// A tile of the body-part window: the entry's picture, name and price. Its node is named by
// the catalogue key, as the editor reads it.
void entryTile(eng::SceneObject& category, const std::string& key, glm::vec2 at,
               EditorController& editor, const EditorImprovement::Catalogue& catalogue) {
    eng::SceneObject& o = uiNode(category, key.c_str(), at, tileSize);
    o.addComponent<eng::ui::Image>(roundedRectSprite(tileSize, 34), tileColor);
    auto& button = o.addComponent<eng::ui::Button>();
    button.normalColor = {0.92f, 0.92f, 0.92f, 1};
    button.highlightedColor = {1.08f, 1.08f, 1.12f, 1};
    button.pressedColor = {0.7f, 0.7f, 0.7f, 1};
    // The tile's own node is what ChooseImprovement takes. It is held by Ref, so a press after the
    // tile is gone does nothing.
    eng::Ref<eng::Node> self(&o.node());
    onClick(button, onEditor(editor, [self](EditorController& e) {
                if (eng::Node* n = self.get()) e.ChooseImprovement(*n);
            }));
    o.addComponent<EntryDrag>().editor = &editor;
    // The picture takes no pointer hits, so a press or drag that begins on it reaches the tile's
    // button and EntryDrag.
    uiNode(o, "Icon", {0, 40}, {128, 128})
        .addComponent<eng::ui::Image>(EditorIcons::Entry(key))
        .raycastTarget = false;
    label(o, "Name", {0, -58}, {240, 44}, Main::AddSpacesToSentence(key), 30);
    const EditorImprovement::InfoPtr info = EditorImprovement::Find(catalogue, key);
    // The catalogue's cost is multiplied into displayed points; a cost of 0, or a key the
    // catalogue lacks, gives 0 and the tile reads Free.
    const int price = info ? info->cost * EditorController::displayFactor : 0;
    label(o, "Price", {0, -96}, {240, 36}, price == 0 ? "Free" : std::to_string(price), 28,
          price == 0 ? eng::Color{0.55f, 0.86f, 0.62f, 1} : eng::Color{0.78f, 0.7f, 1.0f, 1});
}

void buildImprovementWindow(eng::SceneObject& panel, EditorController& editor) {
    eng::SceneObject& window = uiNode(panel, "Improvement", {0, 0}, panelSize);
    eng::SceneObject& categoriesNode = uiNode(window, "Categories", {0, 15}, {860, 560});
    const EditorImprovement::Catalogue catalogue = EditorImprovement::Get();
    for (const Category& c : categories()) {
        eng::SceneObject& category = uiNode(categoriesNode, c.name.c_str(), {0, 0}, {860, 560});
        for (size_t i = 0; i < c.keys.size(); ++i)
            entryTile(category, c.keys[i], gridCell(static_cast<int>(i)), editor, catalogue);
        // The categories lie on top of each other, so they start hidden and the controller, which
        // gets their parent below, picks the one to show.
        category.setActive(false);
    }
    label(window, "Hint", {0, -355}, {820, 60}, "Pick a part, then drag it onto your creature", 32,
          palette::softText);
    buildEntryDescription(window, editor);

    editor.improvementWindow = &window;
    editor.improvementParent = &categoriesNode.node();
}

void buildAppearanceWindow(eng::SceneObject& panel, EditorController& editor, ColorPalette& palette,
                           EditorKeys& keys) {
    eng::SceneObject& window = uiNode(panel, "Appearance", {0, 0}, panelSize);
    eng::SceneObject& categoriesNode = uiNode(window, "Categories", {0, 15}, {860, 560});
    eng::Ref<ColorPalette> picker(&palette);

    eng::SceneObject& colours = uiNode(categoriesNode, "Colours", {0, 0}, {860, 560});
    const char* names[2] = {"Main colour", "Second colour"};
    // Emptied first so that index 0 stays the main colour and 1 the second, the same numbers the
    // swatches pass to Show.
    editor.colorContainers.clear();
    for (int i = 0; i < 2; ++i) {
        const glm::vec2 at{i == 0 ? -205.0f : 205.0f, 40};
        eng::SceneObject& frame = roundedPanel(colours, "Frame", at, {310, 310}, rowColor, 40);
        eng::SceneObject& swatch = uiNode(frame, names[i], {0, 0}, {250, 250});
        auto& image = swatch.addComponent<eng::ui::Image>(roundedRectSprite({250, 250}, 30));
        auto& button = swatch.addComponent<eng::ui::Button>();
        button.normalColor = {1, 1, 1, 1};
        button.highlightedColor = {1, 1, 1, 1};
        button.pressedColor = {0.8f, 0.8f, 0.8f, 1};
        onClick(button, [picker, i] {
            if (ColorPalette* p = picker.get()) p->Show(i);
        });
        label(colours, "Caption", at + glm::vec2(0, -200), {320, 50}, names[i], 34);
        editor.colorContainers.emplace_back(&image);
    }
    colours.setActive(false);

    eng::SceneObject& patterns = uiNode(categoriesNode, "Patterns", {0, 0}, {860, 560});
    // The names follow the pattern numbers in SkinPatterns.hpp. If skinPatternCount grows, a name
    // is needed here too: the array's unfilled places are null pointers, and they would go to
    // uiNode and label.
    const char* patternNames[skinPatternCount] = {"Plain", "Stripes", "Spots", "Belly",
                                                  "Back stripe"};
    // The first previews use the colours of the record; each image is also listed in keys in
    // pattern order, next to the paintPattern function that can paint it again.
    const SkinPaint::Colors colors = Progress::get().LoadColors();
    for (int i = 0; i < skinPatternCount; ++i) {
        eng::SceneObject& tile = uiNode(patterns, patternNames[i], gridCell(i), tileSize);
        tile.addComponent<eng::ui::Image>(roundedRectSprite(tileSize, 34), tileColor);
        auto& button = tile.addComponent<eng::ui::Button>();
        button.normalColor = {0.92f, 0.92f, 0.92f, 1};
        button.highlightedColor = {1.08f, 1.08f, 1.12f, 1};
        onClick(button, onEditor(editor, [i](EditorController& e) { e.ChangeTexture(i); }));
        auto& preview = uiNode(tile, "Preview", {0, 30}, {150, 150})
                            .addComponent<eng::ui::Image>(EditorIcons::PatternPreview(i, colors));
        preview.raycastTarget = false;
        keys.patternPreviews.emplace_back(&preview);
        label(tile, "Name", {0, -82}, {240, 44}, patternNames[i], 30);
    }
    patterns.setActive(false);

    label(window, "Hint", {0, -355}, {820, 60}, "Your creature wears its colours at once", 32,
          palette::softText);
    // Of the two windows this one starts hidden, so the body-part window is in view first.
    window.setActive(false);
    editor.appearanceWindow = &window;
    editor.appearanceParent = &categoriesNode.node();
}

// The message line at the top of the body's half; its group fades it.
void buildMessage(eng::SceneObject& root, EditorController& editor) {
    eng::SceneObject& message = uiNode(root, "Message", {480, 365}, {860, 90});
    // The group starts at 0, fully faded, and lets pointer hits through, so the unseen message
    // does not cover what lies under it.
    auto& group = message.addComponent<eng::ui::CanvasGroup>(0.0f);
    group.blocksRaycasts = false;
    roundedPanel(message, "Back", {0, 0}, {820, 86}, eng::Color{0.07f, 0.08f, 0.12f, 0.82f}, 43)
        .getComponent<eng::ui::Image>()
        ->raycastTarget = false;
    editor.communique = &label(message, "Text", {0, 0}, {800, 80}, "", 38);
    editor.communiqueGroup = &group;
}

void buildSlots(eng::SceneObject& root, EditorController& editor) {
    eng::SceneObject& bar = roundedPanel(root, "Abilities", {390, -452}, {640, 150},
                                         eng::Color{0.1f, 0.12f, 0.17f, 0.88f}, 34);
    label(bar, "Active", {-78, 52}, {440, 36}, "Abilities", 24, palette::softText);
    label(bar, "Passive", {235, 52}, {140, 36}, "Passive", 24, palette::softText);
    editor.improvementIcons = EditorIcons::SlotSprites();
    editor.abilityImages.clear();
    // One more slot than activeSlots: the one numbered passiveSlot goes right of the divider and
    // into its own field, the others into abilityImages. Active slots stand 115 apart, so slot 2
    // is at -250 + 230 = -20, with 11 units between the 104-wide faces.
    for (int i = 0; i <= EditorController::activeSlots; ++i) {
        const bool passive = i == EditorController::passiveSlot;
        const glm::vec2 at{passive ? 235.0f : -250.0f + 115.0f * static_cast<float>(i), -14};
        eng::SceneObject& slot = uiNode(bar, passive ? "PassiveSlot" : "Slot", at, {104, 104});
        auto& image = slot.addComponent<eng::ui::Image>(EditorIcons::EmptySlot());
        auto& button = slot.addComponent<eng::ui::Button>();
        button.normalColor = {0.95f, 0.95f, 0.95f, 1};
        button.highlightedColor = {1, 1, 1, 1};
        onClick(button, onEditor(editor, [i](EditorController& e) { e.ShowUpgradeWindow(i); }));
        if (passive)
            editor.passiveAbilityImage = &image;
        else
            editor.abilityImages.emplace_back(&image);
    }
    uiNode(bar, "Divider", {178, -14}, {4, 96})
        .addComponent<eng::ui::Image>(nullptr, eng::Color{1, 1, 1, 0.15f})
        .raycastTarget = false;
}

// Built hidden, with description and price left empty for the controller to fill. The window is
// returned so that buildEditorWindows can give it a focus scope of its own.
eng::SceneObject& buildUpgradeWindow(eng::SceneObject& root, EditorController& editor,
                                     EditorKeys& keys) {
    eng::SceneObject& window = uiNode(root, "Upgrade", {480, 10}, {760, 480});
    window.addComponent<eng::ui::CanvasGroup>();
    window.addComponent<FadeIn>();
    eng::SceneObject& panel = roundedPanel(window, "Panel", {0, 0}, {760, 480});
    keys.upgradeTitle = &label(panel, "Title", {0, 170}, {700, 70}, "Upgrade", 48);
    auto& description = label(panel, "Description", {0, 75}, {680, 110}, "", 38, palette::softText);
    label(panel, "PriceCaption", {-70, -28}, {200, 60}, "Price", 34, palette::softText).alignment =
        TextAnchor::MiddleRight;
    auto& cost =
        leftLabel(panel, "Price", {110, -28}, {200, 64}, "", 50, eng::Color{0.78f, 0.7f, 1, 1});
    onClick(textButton(panel, "UpgradeButton", {-150, -158}, {320, 112}, "Upgrade"),
            onEditor(editor, [](EditorController& e) { e.UpgradeImprovement(); }));
    onClick(textButton(panel, "Close", {175, -158}, {250, 112}, "Close", quietColor),
            onEditor(editor, [](EditorController& e) { e.HideUpgradeWindow(); }));
    window.setActive(false);
    editor.upgradeObject = &window;
    editor.upgradeDescriptionText = &description;
    editor.upgradeCostText = &cost;
    return window;
}

}  // namespace

// The order here decides the order of the category nodes and each key's grid cell. A key becomes a
// tile's node name and is looked up in the catalogue, so it must match the spelling there. Six
// keys fill the two rows of gridCell. The list is a static, so the reference stays valid.
const std::vector<Category>& categories() {
    static const std::vector<Category> list{
        {"Legs", {"Normal", "Running", "Jumping", "Digging", "Swimming", "Spider"}},
        {"Hands and tails", {"Hand", "Tail", "Claw", "Shooting"}},
        {"Eyes", {"Eye", "Small Eye", "Fly Eye", "Snake Eye", "Spider Eye"}},
        {"Abilities", {"Wing", "Sonar", "Cobweb", "Camouflage", "AirBomb", "Antidote"}},
    };
    return list;
}

// Expects the palette to be built already, since its window gets a focus scope at the end. keys is
// made before the helpers run because they store texts and previews in it.
void buildEditorWindows(eng::World& w, EditorController& editor, ColorPalette& palette,
                        ButtonFocus& focus) {
    eng::SceneObject& root = w.create("Canvas");
    root.addComponent<eng::ui::Canvas>().matchWidthOrHeight = 0;
    root.addComponent<CanvasFit>();
    auto& keys = w.create("EditorKeys").addComponent<EditorKeys>();
    keys.editor = &editor;
    keys.paintPattern = EditorIcons::PatternPreview;

    // The left half: the two windows under one header.
    eng::SceneObject& panel = roundedPanel(root, "Window", {-480, 0}, panelSize,
                                           eng::Color{0.12f, 0.14f, 0.19f, 0.95f}, 40);
    editor.windowText = &leftLabel(panel, "WindowTitle", {-170, 442}, {500, 80}, "", 50);
    auto& change = textButton(panel, "Switch", {265, 442}, {310, 90}, "Appearance", quietColor, 36);
    onClick(change, onEditor(editor, [](EditorController& e) { e.ChangeWindow(); }));
    // The caption is a text below the button's node, so it is looked up there to let EditorKeys
    // change it.
    keys.switchCaption = change.object().getComponentInChildren<eng::ui::Text>();
    eng::SceneObject& bar = roundedPanel(panel, "CategoryBar", {0, 335}, {840, 100}, rowColor, 32);
    editor.categoryText = &label(bar, "Category", {-30, 0}, {640, 80}, "", 42);
    onClick(iconButton(bar, "NextCategory", {364, 0}, 96, chevronSprite(), palette::accent),
            onEditor(editor, [](EditorController& e) {
                // One arrow serves both windows, so the flag decides at the time of the press
                // which category list moves on.
                if (e.visibilityOfImprovementWindow)
                    e.UpdateImprovementCategory(true);
                else
                    e.UpdateAppearanceCategory(true);
            }));
    buildImprovementWindow(panel, editor);
    buildAppearanceWindow(panel, editor, palette, keys);

    // The marker waits far off the canvas until a tile is chosen.
    eng::SceneObject& markerHome = uiNode(root, "MarkerHome", {-6000, 0}, {10, 10});
    // The marker is 16 units larger than a tile each way, so its outline stands 8 units outside
    // the tile on each side.
    eng::SceneObject& marker =
        uiNode(markerHome, "ChoiceMarker", {-10, -10}, tileSize + glm::vec2(16));
    marker
        .addComponent<eng::ui::Image>(outlineSprite(tileSize + glm::vec2(16), 40, 9),
                                      eng::Color{1.0f, 0.82f, 0.32f, 1})
        .raycastTarget = false;
    editor.improvementChoiceEffect = &marker.node();

    // The body's half: points, undo and redo, the message, the slots and Finish.
    eng::SceneObject& points = roundedPanel(root, "Points", {810, 468}, {260, 104},
                                            eng::Color{0.1f, 0.12f, 0.17f, 0.88f}, 36);
    label(points, "Caption", {-52, 0}, {130, 60}, "Points", 30, palette::softText);
    editor.pointsAmountText =
        &label(points, "Amount", {62, 0}, {120, 80}, "", 54, eng::Color{0.8f, 0.72f, 1, 1});
    keys.undo = &onClick(iconButton(root, "Undo", {110, 468}, 100, undoSprite()),
                         onEditor(editor, [](EditorController& e) { e.Undo(); }));
    keys.redo = &onClick(iconButton(root, "Redo", {228, 468}, 100, redoSprite()),
                         onEditor(editor, [](EditorController& e) { e.Redo(); }));
    // Back to the menu. Changes live in memory until Finish, so with changes made a first press
    // only warns and a second one within a few seconds leaves without them.
    auto lastWarning = std::make_shared<double>(-1e9);
    // The Menu button and the root's focus scope each hold a copy of leave, but the copies share
    // lastWarning, so a warning given through one counts for the other. Its start far in the past
    // makes the first press with changes warn.
    const std::function<void()> leave = onEditor(editor, [lastWarning](EditorController& e) {
        // Unscaled time keeps the three seconds real even if the game's time is slowed or stopped.
        const double now = e.world().time().unscaledTime;
        // After a warning at 10.0 a press at 12.5 leaves, while one at 13.5 comes 3.5 seconds
        // after it and warns again. With nothing to undo the first press leaves at once.
        if (e.CanUndo() && now - *lastWarning > leaveConfirmSeconds) {
            *lastWarning = now;
            e.Communique("Press again to leave without saving");
            return;
        }
        Scene::Load(SceneName::Menu);
    });
    onClick(iconButton(root, "Menu", {346, 468}, 100, homeSprite()), leave);
    cards::addEditorShareButton(root, editor);
    buildMessage(root, editor);
    buildSlots(root, editor);
    onClick(textButton(root, "Finish", {830, -452}, {240, 124}, "Finish", finishColor, 48),
            onEditor(editor, [](EditorController& e) { e.Finish(); }));
    eng::SceneObject& upgrade = buildUpgradeWindow(root, editor, keys);

    eng::SceneObject& ring = uiNode(root, "FocusRing", {0, 0}, {100, 100});
    // The ring takes no pointer hits, so it cannot block the button it surrounds.
    ring.addComponent<eng::ui::Image>(nullptr, eng::Color{0.95f, 0.97f, 1.0f, 0.95f})
        .raycastTarget = false;
    ring.setActive(false);
    focus.ring = &ring;
    applyUiScale(root);
    // A scope pairs a window with its way out: the root leaves for the menu with the same warning
    // as the button, while the upgrade window and the picker only hide.
    focus.addScope(root, leave);
    focus.addScope(upgrade, onEditor(editor, [](EditorController& e) { e.HideUpgradeWindow(); }));
    eng::Ref<ColorPalette> picker(&palette);
    // The picker's window sits on another canvas, outside the root's tree, so it gets a scope of
    // its own.
    if (eng::SceneObject* pickerWindow = palette.window.get())
        focus.addScope(*pickerWindow, [picker] {
            if (ColorPalette* p = picker.get()) p->Hide();
        });
}

}  // namespace content::editorScene
