/*
 * Supplies the helpers the editor's windows are assembled from: wrappers for button actions, a
 * round icon button, and small pictures painted in code. The wrappers nest: onEditor turns a call
 * on the controller into a plain action that checks the controller still exists, and onClick
 * attaches such an action behind the click sound. Pictures are painted on first request and the
 * same sprite is returned afterwards.
 */
#include "content/editor/EditorWidgets.hpp"

#include <memory>
#include <utility>

#include "content/controls/ShapePainter.hpp"
#include "content/game/GameHud.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiShapes.hpp"
#include "editor/EditorController.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace content::editorScene {

namespace {

constexpr int widgetSide = 96;

// Gives the drawing function a clear 96 by 96 canvas. The texture is applied after drawing, so the
// pixels have to be finished by the time draw returns.
eng::SpritePtr paintWidget(const char* name, const std::function<void(ShapePainter&)>& draw) {
    auto tex =
        std::make_shared<eng::Texture>(widgetSide, widgetSide, eng::Color32{255, 255, 255, 0});
    tex->wrapMode = eng::TextureWrapMode::Clamp;
    tex->name = name;
    ShapePainter paint(*tex);
    draw(paint);
    tex->apply();
    return eng::makeSprite(std::move(tex), 100, name);
}

void hookedArrow(ShapePainter& p, bool mirrored) {
    // A stroke curving over the top from the right, ending in a head pointing down on the left.
    const float m = mirrored ? -1.0f : 1.0f;
    // Coordinates are offsets from the middle column, x = 48, so mirroring only flips their sign.
    // The arc's angles need flipping too: an angle a becomes 180 - a, which turns -40 to 180 into
    // 0 to 220. Unmirrored, the arc ends at x = 54 - 22 = 32, right above the tip of the head.
    const auto at = [m](float x, float y) { return glm::vec2(48 + m * x, y); };
    const eng::Color ink{1, 1, 1, 1};
    if (mirrored)
        p.arc(at(6, 42), 22, 0, 220, 9, 9, ink);
    else
        p.arc(at(6, 42), 22, -40, 180, 9, 9, ink);
    p.triangle(at(-28, 46), at(-4, 46), at(-16, 26), ink);
}

}  // namespace

// An empty action is allowed and leaves just the sound. Each call adds a listener, so calling this
// twice on one button runs both.
eng::ui::Button& onClick(eng::ui::Button& button, std::function<void()> action) {
    button.addListener([action = std::move(action)] {
        playClick();
        if (action) action();
    });
    return button;
}

std::function<void()> onEditor(EditorController& editor, std::function<void(EditorController&)> f) {
    eng::Ref<EditorController> ref(&editor);
    return [ref, f = std::move(f)] {
        if (EditorController* e = ref.get()) f(*e);
    };
}

eng::ui::Button& iconButton(eng::SceneObject& parent, const char* name, glm::vec2 pos, float side,
                            const eng::SpritePtr& icon, eng::Color face) {
    eng::SceneObject& o = uiNode(parent, name, pos, {side, side});
    o.addComponent<eng::ui::Image>(discSprite(), face);
    auto& b = o.addComponent<eng::ui::Button>();
    b.normalColor = {0.9f, 0.9f, 0.9f, 1};
    b.highlightedColor = {1, 1, 1, 1};
    b.pressedColor = {0.65f, 0.65f, 0.65f, 1};
    b.disabledColor = {0.55f, 0.55f, 0.55f, 0.45f};
    // The icon ignores the pointer, so presses land on the disc that carries the button.
    uiNode(o, "Icon", {0, 0}, {side * 0.62f, side * 0.62f})
        .addComponent<eng::ui::Image>(icon)
        .raycastTarget = false;
    return b;
}

eng::SpritePtr chevronSprite() {
    static const eng::SpritePtr s = paintWidget("Chevron", [](ShapePainter& p) {
        p.segment({36, 22}, {62, 48}, 11, {1, 1, 1, 1});
        p.segment({62, 48}, {36, 74}, 11, {1, 1, 1, 1});
    });
    return s;
}

eng::SpritePtr undoSprite() {
    static const eng::SpritePtr s =
        paintWidget("Undo", [](ShapePainter& p) { hookedArrow(p, false); });
    return s;
}

eng::SpritePtr redoSprite() {
    static const eng::SpritePtr s =
        paintWidget("Redo", [](ShapePainter& p) { hookedArrow(p, true); });
    return s;
}

eng::SpritePtr homeSprite() {
    static const eng::SpritePtr s = paintWidget("Home", [](ShapePainter& p) {
        const eng::Color ink{1, 1, 1, 1};
        // The wall is two triangles whose top at y = 52 overlaps the roof's base at 50, so no gap
        // shows between them. The door has to be painted after the wall to remain visible.
        p.triangle({14, 50}, {82, 50}, {48, 80}, ink);
        p.triangle({24, 18}, {72, 18}, {72, 52}, ink);
        p.triangle({24, 18}, {72, 52}, {24, 52}, ink);
        // The door, cut back out of the wall.
        p.triangle({41, 18}, {55, 18}, {55, 38}, {0.2f, 0.24f, 0.3f, 1});
        p.triangle({41, 18}, {55, 38}, {41, 38}, {0.2f, 0.24f, 0.3f, 1});
    });
    return s;
}

// The tile is chosen before the part is created, so a drag works without a click first. With the
// editor gone or disabled, the drag is ignored.
void EntryDrag::onBeginDrag(const eng::ui::PointerEventData&) {
    EditorController* e = editor.get();
    if (!e || !e->enabled()) return;
    e->ChooseImprovement(node());
    e->CreateImprovement();
}

}  // namespace content::editorScene
