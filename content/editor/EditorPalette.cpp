/*
 * Builds the colour picker's overlay: a dimmed window holding a frame with texts, and the picker
 * with its square of shades and its strip of hues. The picker's nodes are laid out in
 * ColorPalette's own units and enlarged by one scale on their parent. The square is made of plain
 * translucent images, so no texture has to be painted. The caller gets the ColorPalette back,
 * linked to the editor and to the window that holds it.
 */
#include "content/editor/EditorSceneParts.hpp"
#include "content/editor/EditorWidgets.hpp"
#include "content/ui/FadeIn.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiScale.hpp"
#include "content/ui/UiShapes.hpp"
#include "editor/ColorPalette.hpp"
#include "editor/EditorController.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"

namespace content::editorScene {

namespace {

constexpr float pickerUnit = 80;  // canvas units per picker unit
constexpr float side = 2 * ColorPalette::half;
constexpr int cells = 18;

}  // namespace

ColorPalette& buildColorPalette(eng::World& w, EditorController& editor) {
    eng::SceneObject& root = w.create("PaletteCanvas");
    auto& canvas = root.addComponent<eng::ui::Canvas>();
    canvas.matchWidthOrHeight = 1;
    canvas.sortingOrder = 5;

    eng::SceneObject& window = uiNode(root, "PaletteWindow", {0, 0}, {1920, 1080});
    uiNode(window, "Dim", {0, 0}, {6000, 3000})
        .addComponent<eng::ui::Image>(nullptr, eng::Color{0.02f, 0.03f, 0.06f, 0.6f});
    window.addComponent<eng::ui::CanvasGroup>();
    window.addComponent<FadeIn>();
    eng::SceneObject& frame = roundedPanel(window, "Frame", {60, 0}, {1060, 960});
    label(frame, "Title", {-60, 430}, {700, 70}, "Pick a colour", 44);
    label(frame, "Hint", {-60, -428}, {860, 50}, "Choose a hue on the strip, then a shade", 30,
          palette::softText);

    eng::SceneObject& pickerObject = uiNode(window, "Picker", {0, 0}, {side, side});
    // Only this node is scaled, so a picker unit is 80 canvas units while the texts in the frame
    // keep their own sizes.
    pickerObject.node().setLocalScale({pickerUnit, pickerUnit, 1});
    auto& picker = pickerObject.addComponent<ColorPalette>();
    picker.editorController = &editor;
    picker.window = &window;

    // The square: white under hue columns of growing strength, under rows darkening downwards.
    eng::SceneObject& square = uiNode(pickerObject, "Square", {0, 0}, {side, side});
    uiNode(square, "White", {0, 0}, {side, side})
        .addComponent<eng::ui::Image>(nullptr, eng::Color{1, 1, 1, 1});
    const float cell = side / cells;
    // Column 0 is left out because its opacity would be 0 and the white shows there anyway; the
    // others go from 1/17 at k = 1 to full strength at k = 17.
    for (int k = 1; k < cells; ++k) {
        eng::SceneObject& column =
            uiNode(square, "Hue", {-ColorPalette::half + cell * (k + 0.5f), 0}, {cell, side});
        column.addComponent<eng::ui::Image>(nullptr, eng::Color{1, 0, 0, k / 17.0f}).raycastTarget =
            false;
    }
    eng::SceneObject& shade = uiNode(square, "Shade", {0, 0}, {side, side});
    // Row 0 at the bottom is fully black and row 16 has 1/17 left; the top row would be clear, so
    // it is not made.
    for (int r = 0; r < cells - 1; ++r)
        uiNode(shade, "Row", {0, -ColorPalette::half + cell * (r + 0.5f)}, {side, cell})
            .addComponent<eng::ui::Image>(nullptr, eng::Color{0, 0, 0, 1 - r / 17.0f})
            .raycastTarget = false;

    // The strip of hues, right of the square; PreparePalette copies its first child 102 times.
    eng::SceneObject& strip = uiNode(pickerObject, "Strip", {5.55f, 0}, {0.8f, side});
    // The height is 4% more than an even share of the strip, so neighbouring copies overlap and
    // leave no gaps.
    eng::SceneObject& swatch =
        uiNode(strip, "Swatch", {0, 0}, {0.8f, side / ColorPalette::swatchCount * 1.04f});
    swatch.addComponent<eng::ui::Image>(nullptr);
    auto& b = onClick(swatch.addComponent<eng::ui::Button>(), {});
    b.normalColor = {1, 1, 1, 1};
    b.highlightedColor = {1, 1, 1, 1};
    b.pressedColor = {0.85f, 0.85f, 0.85f, 1};

    eng::Ref<ColorPalette> self(&picker);
    onClick(textButton(frame, "Close", {450, 410}, {100, 100}, "\u00d7", quietColor, 64), [self] {
        if (ColorPalette* p = self.get()) p->Hide();
    });
    window.setActive(false);
    applyUiScale(root);
    return picker;
}

}  // namespace content::editorScene
