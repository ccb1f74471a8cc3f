/*
 * Fits the body-shape editor to the screen and draws the lines that tie each slider row to its
 * bone. Arrange works in a fixed order: the canvas fit, the camera, the columns' scale, the rows'
 * centre, the rows and their panel, then the lines, as each step reads what the one before it set.
 * The bone and row points are both worked out in canvas units from the screen's middle, so
 * PlaceLeaders can join them directly. After the first layout, update repeats the whole of it for
 * a new screen size and otherwise moves just the lines.
 */
#include "content/bodyshape/BodyShapeLayout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "content/creature/CreatureBody.hpp"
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

// Must equal the size of the bones and leaders arrays, which the loops index without a check. It
// is odd, so boneCount / 2 = 4 is a true middle bone with four on each side.
constexpr int boneCount = 9;
// The rows panel reaches this far above the top row and below the bottom one.
constexpr float rowsPadding = 55;

// The sprite is made anew along with the rect, so the corners keep their radius instead of being
// stretched with the picture.
void resizePanel(eng::SceneObject& panel, glm::vec2 centre, glm::vec2 size, float radius) {
    panel.node().setLocalPosition({centre, 0});
    if (auto* rect = panel.getComponent<eng::ui::RectTransform>()) rect->size = size;
    if (auto* image = panel.getComponent<eng::ui::Image>())
        image->sprite = roundedRectSprite(size, radius);
    eng::Node* parent = panel.node().parent();
    if (!parent) return;
    // roundedPanel puts the shadow just before the panel.
    const int at = panel.node().siblingIndex();
    // The name check keeps a panel without a shadow from moving and resizing whatever sibling
    // happens to come before it.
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
    // Without an input system the layout falls back to the size it was designed for.
    return {1920, 1080};
}

// Depends on the canvas's matchWidthOrHeight, so Arrange has to set that before it calls this.
glm::vec2 BodyShapeLayout::Visible() const {
    const glm::vec2 screen = Screen();
    const eng::ui::Canvas* c = canvas.get();
    const float f = c ? c->scaleFactor(screen) : 1.0f;
    return screen / (f > 0 ? f : 1.0f);
}

void BodyShapeLayout::Arrange() {
    const glm::vec2 screen = Screen();
    arranged_ = screen;
    // At 1600 × 1200 the ratio 1.33 is under 1.78, so the width is matched. A screen of no height
    // matches the height, which also avoids the division by zero.
    if (eng::ui::Canvas* c = canvas.get())
        c->matchWidthOrHeight = screen.y > 0 && screen.x / screen.y < aspect16x9 ? 0.0f : 1.0f;
    const glm::vec2 visible = Visible();

    // The camera looks straight ahead from beside the body, so the body stands left of the
    // middle seen a little from its flank.
    const float halfHeight = cameraDistance * std::tan(glm::radians(fieldOfView) * 0.5f);
    // Half the picture's height at the body is 7.6 · tan 15° = 2.04, so the camera aims 0.265 · 2
    // · 2.04 · 16/9 = 1.92 units to the right of the body, which puts the body 23.5% across.
    const float across = (0.5f - bodyAcross) * 2 * halfHeight * aspect16x9;
    if (eng::Camera* cam = camera.get()) {
        cam->fieldOfView = fieldOfView;
        const glm::vec3 at =
            (body ? body->position() : glm::vec3(0)) + glm::vec3(across, lookAtY, 0);
        const glm::quat turn = glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0));
        cam->node().setRotation(turn);
        // Stepping back along the turned view axis keeps the aimed point in the middle of the
        // picture whatever the pitch.
        cam->node().setPosition(at - turn * glm::vec3(0, 0, cameraDistance));
    }

    // Canvas units per world unit across the picture, at the body.
    const float perWorld = visible.x / (2 * halfHeight * aspect16x9);
    const float bodyX = (bodyAcross - 0.5f) * visible.x;
    const float standRight = bodyX + standRadius * perWorld;

    // The columns shrink below the asked scale only when the screen cannot hold them.
    const float room = visible.x * 0.5f - margin - standRight - 2 * margin;
    // The four margins are the rows panel's padding on both sides and a double gap between the two
    // columns; they shrink with the scale as the columns do.
    const float wanted = rowLeft + rowRight + choicesSize.x + 4 * margin;
    const float rowsHeight = (boneCount - 1) * rowPitch + 2 * rowsPadding;
    // At 1920 × 1080 the stand ends at x = -124, leaving a room of 1000 units for a wanted 1148,
    // so an asked scale of 1 becomes 0.87.
    columnScale_ = std::min({uiScale, room / wanted, (visible.y - 2 * margin) / choicesSize.y,
                             (visible.y - 2 * margin) / rowsHeight});
    // Below this floor the text would be too small, so on a very small screen the columns may take
    // more than their room.
    columnScale_ = std::max(columnScale_, 0.4f);
    const float s = columnScale_;
    const float choicesX = visible.x * 0.5f - margin - choicesSize.x * 0.5f * s;
    const float sliderX = standRight + 2 * margin + (rowLeft + margin) * s;
    if (eng::Node* n = choices.get()) {
        n->setLocalPosition({choicesX, 0, 0});
        n->setLocalScale({s, s, 1});
    }
    if (eng::Node* n = sliderColumn.get()) {
        n->setLocalPosition({sliderX, 0, 0});
        n->setLocalScale({s, s, 1});
    }

    // The rows centred on the body's middle as far as the screen lets them, and the panel
    // behind them.
    rowsCentre_ = 0;
    if (bones[boneCount / 2]) {
        // How far the rows may move off the middle before their panel passes the margin. It is 0
        // when they fill the height, which also keeps clamp's bounds in order.
        const float limit = std::max((visible.y * 0.5f - margin) / s - rowsHeight * 0.5f, 0.0f);
        rowsCentre_ = std::clamp(BoneCanvasPoint(boneCount / 2).y / s, -limit, limit);
    }
    float top = -std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::max();
    for (const auto& ref : bones)
        if (const eng::Node* bone = ref.get()) {
            const float y = SliderY(*bone);
            top = std::max(top, y);
            bottom = std::min(bottom, y);
        }
    // Row i belongs to bone i. The sliders may not exist yet on the first call, and then there is
    // nothing to move.
    if (eng::Node* parent = sliders.get())
        for (int i = 0; i < parent->childCount() && i < static_cast<int>(bones.size()); ++i)
            if (const eng::Node* bone = bones[static_cast<size_t>(i)].get()) {
                eng::Node* row = parent->child(i);
                row->setLocalPosition({row->localPosition().x, SliderY(*bone), 0});
            }
    // With no bones set, top and bottom keep their starting extremes and the panel is left as it
    // was.
    if (eng::SceneObject* panel = rowsPanel.get(); panel && top >= bottom) {
        const glm::vec2 size{rowLeft + rowRight + 2 * margin, top - bottom + 2 * rowsPadding};
        resizePanel(*panel, {(rowRight - rowLeft) * 0.5f, (top + bottom) * 0.5f}, size, 40);
    }
    PlaceLeaders();
}

// A node that isn't one of the bones gets the middle index, so its row lands on the rows' centre.
int BodyShapeLayout::BoneIndex(const eng::Node& bone) const {
    for (int i = 0; i < boneCount; ++i)
        if (bones[static_cast<size_t>(i)].get() == &bone) return i;
    return boneCount / 2;
}

// With the centre at 0, bone 0 is at -4 · 80 = -320 and bone 8 at 320.
float BodyShapeLayout::SliderY(const eng::Node& bone) const {
    // Bone 0, the tail's tip, at the bottom.
    return rowsCentre_ + (static_cast<float>(BoneIndex(bone)) - (boneCount - 1) * 0.5f) * rowPitch;
}

glm::vec2 BodyShapeLayout::BoneCanvasPoint(int index) const {
    const eng::Camera* cam = camera.get();
    const eng::Node* b = body.get();
    const eng::Node* bone = index >= 0 && index < boneCount ? bones[size_t(index)].get() : nullptr;
    if (!cam || !b || !bone) return {0, 0};
    // The bone at rest (the skeleton unturned), whatever its clips are doing, widened as its
    // slider has widened it; of its two flanks, the one on the screen's right.
    const glm::vec3 at = bone->localPosition();
    const float half = bodyHalfWidthAt(at.y) * bone->localScale().x;
    glm::vec2 best{-std::numeric_limits<float>::max(), 0};
    // The flank is picked by where it lands on the screen, as the body's own turn decides which
    // local side that is.
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 v =
            cam->worldToViewportPoint(b->transformPoint(at + glm::vec3(side * half, 0, 0)));
        const glm::vec2 p = (glm::vec2(v) - 0.5f) * Visible();
        if (p.x > best.x) best = p;
    }
    return best;
}

glm::vec2 BodyShapeLayout::RowCanvasPoint(int index) const {
    const eng::Node* column = sliderColumn.get();
    const eng::Node* bone = index >= 0 && index < boneCount ? bones[size_t(index)].get() : nullptr;
    if (!column || !bone) return {0, 0};
    const glm::vec3 c = column->localPosition();
    // The same left edge that Arrange gives the rows panel, taken from the rows' units into the
    // canvas's by the column's scale.
    return {c.x - (rowLeft + margin) * columnScale_, c.y + SliderY(*bone) * columnScale_};
}

void BodyShapeLayout::PlaceLeaders() {
    for (int i = 0; i < boneCount; ++i) {
        eng::Node* line = leaders[static_cast<size_t>(i)].get();
        if (!line) continue;
        const glm::vec2 a = BoneCanvasPoint(i), b = RowCanvasPoint(i);
        const glm::vec2 d = b - a;
        const float length = glm::length(d);
        // From (-400, 0) to (-100, 400) the line is 500 long, centred on (-250, 200) and turned
        // 53°, with its dots at -250 and 250 along it.
        line->setLocalPosition({(a + b) * 0.5f, 0});
        line->setLocalEulerAngles({0, 0, glm::degrees(std::atan2(d.y, d.x))});
        if (auto* rect = line->object().getComponent<eng::ui::RectTransform>())
            rect->size = {length, leaderWidth};
        // The dots sit on the ends, along the turned line.
        for (int end = 0; end < 2 && end < line->childCount(); ++end)
            line->child(end)->setLocalPosition({(end == 0 ? -0.5f : 0.5f) * length, 0, 0});
    }
}

void BodyShapeLayout::update() {
    if (Screen() != arranged_)
        Arrange();
    else
        PlaceLeaders();  // the bones widen and narrow under the sliders
}

// Each Ref the class holds is passed on here, the two arrays one by one; a new Ref member belongs
// here as well.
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
    for (auto& line : leaders)
        v(line);
}

}  // namespace content
