/*
 * Builds the hue strip once at start and turns a mouse release over the shade square into a colour
 * for the editor. A click on a swatch stores its hue in kolor and tints the square's layers. On a
 * release, update maps the pointer to picker units and works the shade out from kolor by
 * arithmetic, not by reading pixels; a hit goes to EditorController::ChooseColor and closes the
 * picker. Show disables the EditorController and Hide enables it again, so the two do not act on
 * the same pointer.
 */
#include "editor/ColorPalette.hpp"

#include <algorithm>
#include <cmath>

#include "editor/EditorController.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

constexpr float paletteScale = 1.1111112f;  // world units to picker units
// Swatch centres run from -4.6341176 to -4.6341176 + 101 × 0.0917647, about 4.634, so the 102
// swatches lie evenly about the strip's node.
constexpr float swatchFirstY = -4.6341176f;
constexpr float swatchStep = 0.0917647f;
constexpr int hueLayers = 17;
// 17 steps of 15 make 255, so one run takes a channel exactly from one end of the byte range to
// the other.
constexpr int hueStepSize = 15;

eng::Input* paletteInput() {
    eng::World* w = eng::World::current();
    return w ? w->system<eng::Input>() : nullptr;
}

uint8_t paletteByte(float v) {
    // Clamped first, because casting a float outside the byte's range is undefined. The fraction
    // is dropped: 127.9 gives 127.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

void ColorPalette::start() {
    PreparePalette();
}

void ColorPalette::update() {
    eng::Input* in = paletteInput();
    if (!in) return;
    // The release of the press that opened the picker is not a pick.
    if (in->frame() == shownFrame_) return;
    if (in->getMouseButtonUp(0)) ChooseColor();
}

void ColorPalette::visitRefs(eng::RefVisitor& v) {
    v(editorController);
    v(window);
}

void ColorPalette::Show(int id) {
    colorId = id == 1 ? 1 : 0;
    if (eng::Input* in = paletteInput()) shownFrame_ = in->frame();
    eng::SceneObject* w = window.get();
    (w ? *w : object()).setActive(true);
    if (EditorController* e = editorController.get()) e->setEnabled(false);
}

void ColorPalette::Hide() {
    eng::SceneObject* w = window.get();
    (w ? *w : object()).setActive(false);
    if (EditorController* e = editorController.get()) e->setEnabled(true);
}

void ColorPalette::ChangeColor(const eng::ui::Image& obrazek) {
    kolor = obrazek.color;
    eng::Node* square = node().child(0);
    if (!square) return;
    // Starts at 1 because child 0 is not a hue layer. A layer keeps its own alpha and takes just
    // the hue, and a square with fewer layers is accepted.
    for (int i = 1; i <= hueLayers && i < square->childCount(); ++i)
        if (auto* layer = square->child(i)->object().getComponent<eng::ui::Image>())
            layer->color = {kolor.r, kolor.g, kolor.b, layer->color.a};
}

bool ColorPalette::ShadeAt(glm::vec3 p, eng::Color32& out) const {
    // Written as a negated range test so that a NaN coordinate, which fails the comparisons, is
    // rejected too.
    if (!(p.x >= -half && p.x <= half && p.y >= -half && p.y <= half)) return false;
    // s is the share of white, falling from left to right, and v the brightness, rising from
    // bottom to top. Both move in steps of 1/17, so a whole cell gives one shade. At x = 0.1872
    // the share of the side is 0.52, which holds 9 steps, so s = 1 - 9/17 = 8/17.
    const float s = 1 - Zaokraglanie((p.x + half) / (2 * half), step);
    const float v = Zaokraglanie((p.y + half) / (2 * half), step);
    const float c[3] = {static_cast<float>(paletteByte(kolor.r * 255)),
                        static_cast<float>(paletteByte(kolor.g * 255)),
                        static_cast<float>(paletteByte(kolor.b * 255))};
    uint8_t shade[3];
    for (int i = 0; i < 3; ++i)
        shade[i] = paletteByte(v * ((255 - c[i]) * s + c[i]));
    out = {shade[0], shade[1], shade[2], 255};
    return true;
}

void ColorPalette::ChooseColor() {
    eng::Color32 picked;
    if (!ShadeAt(PointerOnPicker(), picked)) return;
    if (EditorController* e = editorController.get()) e->ChooseColor(colorId, picked);
    Hide();
}

// Meant to run once for a strip: a second call would take the first swatch there as its template
// and add another 102.
void ColorPalette::PreparePalette() {
    eng::Node* strip = node().child(1);
    if (!strip || strip->childCount() == 0) return;
    eng::SceneObject& swatch = strip->child(0)->object();
    int rgb[3] = {255, 0, 0};
    // Each run walks one channel up or down: green up, red down, blue up, green down, red up,
    // blue down; so the strip goes once round the colour wheel from red back to red.
    constexpr int channel[6] = {1, 0, 2, 1, 0, 2};
    constexpr int sign[6] = {1, -1, 1, -1, 1, -1};
    // The listeners hold Refs and test them when clicked, so a click after the picker or the
    // swatch's image has gone does nothing.
    eng::Ref<ColorPalette> self(this);
    for (int a = 0; a < 6; ++a)
        for (int i = 0; i < 17; ++i) {
            eng::SceneObject& copy = eng::instantiate(swatch, strip);
            copy.node().setLocalScale({1, 1, 1});  // a flat scale would leave no hit test
            copy.node().setLocalPosition({0, swatchFirstY + (17 * a + i) * swatchStep, 0});
            copy.setName("Kolor");
            int& c = rgb[channel[a]];
            // The channel is stepped before the colour is used, so the first swatch is (255, 15,
            // 0) and the last is (255, 0, 0).
            c = static_cast<uint8_t>(c + sign[a] * hueStepSize);
            auto* image = copy.getComponent<eng::ui::Image>();
            if (image)
                image->color = eng::toColor(eng::Color32{static_cast<uint8_t>(rgb[0]),
                                                         static_cast<uint8_t>(rgb[1]),
                                                         static_cast<uint8_t>(rgb[2]), 255});
            // What the template's button does for every swatch (its click) stays; each copy
            // then hands its own image over.
            if (auto* button = copy.getComponent<eng::ui::Button>()) {
                eng::Ref<eng::ui::Image> own(image);
                button->addListener([self, own] {
                    ColorPalette* p = self.get();
                    const eng::ui::Image* im = own.get();
                    if (p && im) p->ChangeColor(*im);
                });
            }
        }
    // Destroyed after the loops, since the copies are instantiated from it.
    eng::destroy(swatch);
}

glm::vec3 ColorPalette::PointerOnPicker() const {
    eng::Input* in = paletteInput();
    auto* ui = in ? world().system<eng::ui::UiSystem>() : nullptr;
    bool onCanvas = false;
    // The search starts at this node itself and climbs until some ancestor carries a Canvas.
    for (const eng::Node* n = &node(); n && !onCanvas; n = n->parent())
        onCanvas = n->object().getComponent<eng::ui::Canvas>() != nullptr;
    if (!ui || !onCanvas) return WskazanyPunkt() * paletteScale;
    const glm::vec2 p = ui->screenToLocal(node(), in->pointerPosition());
    return {p.x, p.y, 0};
}

glm::vec3 ColorPalette::WskazanyPunkt() {
    eng::Camera* camera = eng::Camera::main();
    eng::Input* in = paletteInput();
    if (!camera || !in) return {0, 0, 0};
    const glm::vec2 p = in->pointerPosition();
    glm::vec3 w = camera->screenToWorldPoint({p.x, p.y, -10});
    w.z = 0;
    return w;
}

float ColorPalette::Zaokraglanie(float liczba, float wartosc) {
    // The negated test also catches a NaN step, and an infinite or NaN liczba would break the
    // counting below.
    if (!(wartosc > 0) || !std::isfinite(liczba)) return 0;
    int count = 0;
    // With liczba 0.2 and a step of 0.0556, three steps fit and about 0.033 is left, giving 3/17.
    // A negative liczba never enters the loop and gives 0.
    while (liczba >= wartosc) {
        const float rest = liczba - wartosc;
        if (rest == liczba) return 0;  // too large for the step to change it
        liczba = rest;
        ++count;
    }
    return count / 17.0f;
}
