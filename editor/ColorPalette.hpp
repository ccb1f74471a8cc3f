#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"

class EditorController;

// The colour picker of the creature editor's appearance window: a strip of 102 hues and a square
// of 18 × 18 shades of the chosen hue (white on the left, the pure hue on the right, black at the
// bottom). A release over the square picks that shade for the colour being changed.
//
// Layout under the component's node, in the picker's own units (the square spans −4.68 to 4.68
// both ways about the node): child 0 the square, whose children 1 to 17 are the hue layers;
// child 1 the strip, whose first child is the swatch template that PreparePalette copies.
class ColorPalette : public eng::ComponentOf<ColorPalette> {
public:
    eng::Ref<EditorController> editorController;
    // What Show and Hide switch on and off: the picker's window (dim, frame, title), which holds
    // this node; this node's own object when unset.
    eng::Ref<eng::SceneObject> window;
    int colorId = 0;
    eng::Color kolor{1, 0, 0, 1};

    static constexpr float half = 4.68f;         // the square's half side, in picker units
    static constexpr float step = 0.055555556f;  // one of the 18 cells, as a share of the side
    static constexpr int swatchCount = 102;

    void start() override;
    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

    // Opens the picker for colour 0 or 1 (anything else counts as 0); the editor takes no pointer
    // actions until it closes.
    void Show(int colorId);
    void Hide();
    // A hue swatch was pressed: the square's layers take its colour.
    void ChangeColor(const eng::ui::Image& obrazek);
    // The shade under the pointer goes to the editor and the picker closes; off the square,
    // nothing happens and it stays open.
    void ChooseColor();
    // The shade at a point of the square (picker units), or none off the square.
    bool ShadeAt(glm::vec3 p, eng::Color32& out) const;
    void PreparePalette();
    // The pointer in the picker's own units: through the canvas that draws it, so the pick
    // matches what is seen at any screen shape; without a canvas, WskazanyPunkt × 1.1111112.
    glm::vec3 PointerOnPicker() const;
    // The pointer's world point: its screen position at depth −10 through the main camera, z 0.
    static glm::vec3 WskazanyPunkt();
    // How many times wartosc can be taken from liczba while at least wartosc is left, over 17.
    // A step that is not positive, or a number the step cannot make smaller, counts as 0.
    static float Zaokraglanie(float liczba, float wartosc);

private:
    uint64_t shownFrame_ = ~uint64_t{0};
};
