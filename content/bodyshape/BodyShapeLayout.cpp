/*
 * Fits the body shape screen to the window: first the canvas and camera, then the scale and place
 * of the two columns, then each slider row at the height of its bone. The order matters, because a
 * row's height is found by projecting the bone through the camera just placed and dividing by the
 * column scale just chosen. The size last arranged for is remembered, and a different one in
 * update starts the whole pass again.
 */
#include "content/bodyshape/BodyShapeLayout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "content/ui/UiShapes.hpp"
#include "editor/BodyShapeController.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace content {

using namespace bodyShapeLayout;

namespace {

constexpr float aspect16x9 = BodyShapeController::aspect;

// The body's half width at its widest, with its bones at their widest.
constexpr float widestHalf = 0.46f * 1.5f;

void resizePanel(eng::SceneObject& panel, glm::vec2 centre, glm::vec2 size, float radius) {
    panel.node().setLocalPosition({centre, 0});
    if (auto* rect = panel.getComponent<eng::ui::RectTransform>()) rect->size = size;
    if (auto* image = panel.getComponent<eng::ui::Image>())
        image->sprite = roundedRectSprite(size, radius);
    eng::Node* parent = panel.node().parent();
    if (!parent) return;
    // roundedPanel puts the shadow just before the panel.
    const int at = panel.node().siblingIndex();
    // The name is checked because a panel without a shadow may have some other sibling in front of
    // it, which must not be resized.
    if (eng::Node* shadow = parent->child(at - 1); shadow && shadow->object().name() == "Shadow") {
        shadow->setLocalPosition({centre + glm::vec2(8, -12), 0});
        if (auto* rect = shadow->object().getComponent<eng::ui::RectTransform>()) rect->size = size;
        if (auto* image = shadow->object().getComponent<eng::ui::Image>())
            image->sprite = roundedRectSprite(size, radius);
    }
}

}  // namespace

glm::vec2 BodyShapeLayout::Screen() const {
    if (auto* in = world().system<eng::Input>())
        return {static_cast<float>(in->screenWidth()), static_cast<float>(in->screenHeight())};
    return {1920, 1080};
}

glm::vec2 BodyShapeLayout::Visible() const {
    const glm::vec2 screen = Screen();
    const eng::ui::Canvas* c = canvas.get();
    const float f = c ? c->scaleFactor(screen) : 1.0f;
    // Pixels over the scale factor give canvas units: 1280 × 720 at a factor of 2/3 shows 1920 ×
    // 1080 units.
    return screen / (f > 0 ? f : 1.0f);
}

void BodyShapeLayout::Arrange() {
    const glm::vec2 screen = Screen();
    arranged_ = screen;
    // Set before Visible is called, which asks the canvas for its scale factor. A 1600 × 1200
    // screen has a ratio of 1.33, below 16:9, and matches the width; 2560 × 1080 has 2.37 and
    // matches the height.
    if (eng::ui::Canvas* c = canvas.get())
        c->matchWidthOrHeight = screen.y > 0 && screen.x / screen.y < aspect16x9 ? 0.0f : 1.0f;
    const glm::vec2 visible = Visible();

    // The camera looks straight ahead from beside the body, so the body stands left of the
    // middle seen a little from its flank.
    const float halfHeight = cameraDistance * std::tan(glm::radians(fieldOfView) * 0.5f);
    // Shifting the camera right moves the body left in the picture. With half the picture's height
    // at 1.42 world units and bodyAcross at 0.2, the shift is 0.3 of the picture's width, about
    // 1.51 units.
    const float across = (0.5f - bodyAcross) * 2 * halfHeight * aspect16x9;
    if (eng::Camera* cam = camera.get()) {
        cam->fieldOfView = fieldOfView;
        const glm::vec3 at =
            (body ? body->position() : glm::vec3(0)) + glm::vec3(across, lookAtY, 0);
        const glm::quat turn = glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0));
        cam->node().setRotation(turn);
        // Backing off along the turned view direction keeps the point at in the middle of the
        // picture whatever the pitch.
        cam->node().setPosition(at - turn * glm::vec3(0, 0, cameraDistance));
    }

    // Canvas units per world unit across the picture, at the body.
    const float perWorld = visible.x / (2 * halfHeight * aspect16x9);
    // Canvas x counts from the middle of the screen: 0.2 across 1920 units is -576.
    const float bodyX = (bodyAcross - 0.5f) * visible.x;
    const float bodyRight = bodyX + widestHalf * perWorld;

    // The columns shrink below the asked scale only when the screen cannot hold them.
    const float room = visible.x * 0.5f - margin - bodyRight - 2 * margin;
    const float wanted = rowLeft + rowRight + choicesSize.x + 2 * margin;
    // With 1920 × 1080 units visible, the room is about 1190 for a wanted 1092 and the height
    // allows 1.07, so a uiScale of 1 is kept.
    columnScale_ = std::min({uiScale, room / wanted, (visible.y - 2 * margin) / choicesSize.y});
    // The floor keeps the scale positive, as SliderY divides by it; on a very small screen the
    // columns may then overrun their room.
    columnScale_ = std::max(columnScale_, 0.4f);
    const float s = columnScale_;
    const float choicesX = visible.x * 0.5f - margin - choicesSize.x * 0.5f * s;
    const float sliderX = bodyRight + 2 * margin + (rowLeft + margin) * s;
    if (eng::Node* n = choices.get()) {
        n->setLocalPosition({choicesX, 0, 0});
        n->setLocalScale({s, s, 1});
    }
    if (eng::Node* n = sliderColumn.get()) {
        n->setLocalPosition({sliderX, 0, 0});
        n->setLocalScale({s, s, 1});
    }

    // Rows level with their bones, and the panel behind them.
    float top = -std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::max();
    for (const auto& ref : bones)
        if (const eng::Node* bone = ref.get()) {
            const float y = SliderY(*bone);
            top = std::max(top, y);
            bottom = std::min(bottom, y);
        }
    // Rows and bones are paired by index, so the children of sliders must stand in the order of
    // bones. A row whose bone is gone stays where it was.
    if (eng::Node* parent = sliders.get())
        for (int i = 0; i < parent->childCount() && i < static_cast<int>(bones.size()); ++i)
            if (const eng::Node* bone = bones[static_cast<size_t>(i)].get()) {
                eng::Node* row = parent->child(i);
                row->setLocalPosition({row->localPosition().x, SliderY(*bone), 0});
            }
    // With no bone left, top is still below bottom and the panel is not touched. The rows reach
    // further left than right of their origin, so the panel's centre is at (260 - 396) / 2 = -68.
    if (eng::SceneObject* panel = rowsPanel.get(); panel && top >= bottom) {
        const glm::vec2 size{rowLeft + rowRight + 2 * margin, top - bottom + 110};
        resizePanel(*panel, {(rowRight - rowLeft) * 0.5f, (top + bottom) * 0.5f}, size, 40);
    }
}

float BodyShapeLayout::SliderY(const eng::Node& bone) const {
    const eng::Camera* cam = camera.get();
    const eng::Node* b = body.get();
    if (!cam || !b) return 0;
    // The bone at rest (the skeleton unturned and unscaled), whatever its clips are doing.
    const glm::vec3 rest = b->transformPoint(bone.localPosition());
    const float v = cam->worldToViewportPoint(rest).y;
    const float canvasY = (v - 0.5f) * Visible().y;
    // The column's scale multiplies the row's position again, so it is divided out here. A bone at
    // v = 0.75 on 1080 visible units is 270 above the middle; at a scale of 0.8 its row goes to
    // 337.5.
    return canvasY / (columnScale_ > 0 ? columnScale_ : 1.0f);
}

void BodyShapeLayout::update() {
    // Only a new screen size is noticed here. After changing uiScale or one of the references,
    // call Arrange directly.
    if (Screen() != arranged_) Arrange();
}

void BodyShapeLayout::visitRefs(eng::RefVisitor& v) {
    v(camera);
    v(body);
    v(canvas);
    v(sliderColumn);
    v(rowsPanel);
    v(sliders);
    v(choices);
    for (auto& bone : bones)
        v(bone);
}

}  // namespace content
