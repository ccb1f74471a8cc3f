/*
 * Tests the canvas user interface with a null render backend: scaling to the screen, hit tests,
 * pointer events, and the quads handed to the renderer. The fixture sets up a world with its
 * render and UI systems and one canvas, and steps it once before a test begins. Tests then build
 * elements under the canvas, feed in screen pixels, and check which elements answer or which
 * vertices land in a RenderFrame. Most expected numbers come from one conversion: pixel = canvas *
 * 2/3 + (640, 360).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/null/NullBackend.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "tests/support/NeedGl.hpp"

using namespace eng;
using namespace eng::ui;

namespace {

// A 1280×720 screen: 2/3 of a pixel per canvas unit, canvas origin at pixel (640, 360).
struct UiFixture : ::testing::Test {
    // Declared first because the members below refer to things the world holds. The systems are
    // handed over as unique_ptrs, so rs and ui are references and own nothing.
    World world;
    RenderSystem& rs = static_cast<RenderSystem&>(world.addSystem(
        std::make_unique<RenderSystem>(std::make_unique<NullBackend>(), 1280, 720)));
    UiSystem& ui = static_cast<UiSystem&>(world.addSystem(std::make_unique<UiSystem>()));
    SceneObject& canvasObj = world.create("Canvas");
    Canvas& canvas = canvasObj.addComponent<Canvas>();

    UiFixture() { world.step(1.0f / 30); }  // the UI system meets its world

    // Makes a child with a rectangle and an image, which gives it something to hit and to draw.
    // pos is relative to the parent, in the parent's units.
    SceneObject& box(SceneObject& parent, const char* name, glm::vec2 pos, glm::vec2 size) {
        SceneObject& o = parent.createChild(name);
        o.addComponent<RectTransform>(size);
        o.node().setLocalPosition({pos, 0});
        o.addComponent<Image>();
        return o;
    }
    // Keeps the order of raycastAll, so the tests can compare which element is in front.
    std::vector<std::string> namesAt(glm::vec2 screen) {
        std::vector<std::string> out;
        for (Graphic* g : ui.raycastAll(screen))
            out.push_back(g->object().name());
        return out;
    }
};

}  // namespace

TEST(CanvasScaler, MatchesWidthHeightOrABlendInLogSpace) {
    // A scale of 1 belongs to 1920 x 1080. On 3840 x 1080 the width asks for 2 and the height for
    // 1; halfway between their logarithms is the square root of 2, where a plain average would
    // give 1.5.
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1920, 1080}, 0, 1},
        {{1280, 720}, 0, 2.0f / 3},
        {{1280, 720}, 1, 2.0f / 3},
        {{3840, 1080}, 0, 2},
        {{3840, 1080}, 1, 1},
        {{3840, 1080}, 0.5f, std::sqrt(2.0f)},
        {{960, 1080}, 0.5f, std::sqrt(0.5f)},
    };
    World world;
    Canvas& c = world.create("C").addComponent<Canvas>();
    for (const Case& k : cases) {
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(c.scaleFactor(k.screen), k.scale, 1e-5f) << k.screen.x << "x" << k.screen.y;
    }
    c.matchWidthOrHeight = 0;
    EXPECT_NEAR(c.screenToCanvas({640, 360}, {1280, 720}).x, 0, 1e-4f);
    // The right edge is 640 pixels from the centre, and 640 / (2/3) = 960 canvas units.
    EXPECT_NEAR(c.screenToCanvas({1280, 720}, {1280, 720}).x, 960, 1e-3f);
    EXPECT_NEAR(c.screenToCanvas({1280, 720}, {1280, 720}).y, 540, 1e-3f);
}

TEST_F(UiFixture, HitTestListsFrontToBackAndSkipsWhatDoesNotTakeHits) {
    SceneObject& back = box(canvasObj, "Back", {0, 0}, {600, 600});
    box(back, "Child", {0, 0}, {100, 100});
    box(canvasObj, "Front", {100, 0}, {300, 300});
    SceneObject& overObj = world.create("Over canvas");
    overObj.addComponent<Canvas>().sortingOrder = 5;
    box(overObj, "Top", {0, 0}, {50, 50});

    // Three rules decide the order: a canvas with a higher sortingOrder is in front, a later
    // sibling is in front of an earlier one, and a child is in front of its parent.
    EXPECT_EQ(namesAt({640, 360}), (std::vector<std::string>{"Top", "Front", "Child", "Back"}));
    // Canvas (200, 0) is pixel (640 + 133.3, 360): only Back and Front reach there.
    EXPECT_EQ(namesAt({773, 360}), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_TRUE(namesAt({5, 5}).empty());

    // Three ways to leave the hit test: the image's own switch, a group that also covers the
    // element's children, and an inactive object. Back's group is what takes Child out.
    world.find("Front")->getComponent<Image>()->raycastTarget = false;
    back.addComponent<CanvasGroup>().blocksRaycasts = false;
    world.find("Top")->setActive(false);
    EXPECT_TRUE(namesAt({640, 360}).empty());
}

// A 100 × 20 element under a holder turned 90° and stretched twice along its own x: on the
// canvas it stands upright, 20 wide and 200 tall around the holder.
TEST_F(UiFixture, HitTestFollowsTurnedStretchedAndMovedParents) {
    SceneObject& holder = canvasObj.createChild("Holder");
    holder.node().setLocalPosition({300, 0, 0});
    holder.node().setLocalEulerAngles({0, 0, 90});
    holder.node().setLocalScale({2, 1, 1});
    // Half the length, 50, doubles to 100 and is turned upright, so the element covers x 290 to
    // 310 and y -100 to 100. Of the misses, (315, 0) is 5 too far right and (300, 120) is 20 too
    // high.
    SceneObject& wide = box(holder, "Wide", {0, 0}, {100, 20});
    auto pixel = [](glm::vec2 canvasPoint) {
        return canvasPoint * (2.0f / 3) + glm::vec2(640, 360);
    };
    struct Case {
        glm::vec2 canvasPoint;
        bool hit;
    } cases[] = {{{300, 90}, true}, {{305, -95}, true}, {{315, 0}, false}, {{300, 120}, false}};
    for (const Case& k : cases)
        EXPECT_EQ(namesAt(pixel(k.canvasPoint)).size(), k.hit ? 1u : 0u)
            << k.canvasPoint.x << ", " << k.canvasPoint.y;
    // The way back undoes both: 90 units up the canvas is 90 / 2 = 45 along the element's own x.
    const glm::vec2 local = ui.screenToLocal(wide.node(), pixel({300, 90}));
    EXPECT_NEAR(local.x, 45, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);

    // Moved: the old place is empty, the new one takes the hit.
    holder.node().setLocalPosition({-300, 0, 0});
    EXPECT_TRUE(namesAt(pixel({300, 90})).empty());
    EXPECT_EQ(namesAt(pixel({-300, 90})), (std::vector<std::string>{"Wide"}));
    // A scale of zero has no inverse, so a screen point cannot be taken back to the element's own
    // space.
    wide.node().setLocalScale({0, 0, 1});  // squashed flat: nothing to hit, no failure
    EXPECT_TRUE(namesAt(pixel({-300, 0})).empty());
}

TEST_F(UiFixture, FillAmountCutsTheRectangleAndTheUVs) {
    SceneObject& o = box(canvasObj, "Bar", {0, 0}, {400, 40});
    Image& img = *o.getComponent<Image>();
    img.type = Image::Type::Filled;
    // rect is left, bottom, right, top, and uv follows the same order. A quarter of 400 is 100
    // units: -200 to -100 from origin 0, or 100 to 200 from origin 1, with the matching quarter of
    // the texture. Amounts of 7 and -1 act as 1 and 0.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        glm::vec4 rect;
        glm::vec4 uv;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {-200, -20, -100, 20}, {0, 0, 0.25f, 1}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {100, -20, 200, 20}, {0.75f, 0, 1, 1}},
        {Image::FillMethod::Vertical, 0, 0.5f, {-200, -20, 200, 0}, {0, 0, 1, 0.5f}},
        {Image::FillMethod::Horizontal, 0, 7.0f, {-200, -20, 200, 20}, {0, 0, 1, 1}},
        {Image::FillMethod::Horizontal, 0, -1.0f, {-200, -20, -200, 20}, {0, 0, 0, 1}},
    };
    for (const Case& k : cases) {
        img.fillMethod = k.method;
        img.fillOrigin = k.origin;
        img.fillAmount = k.amount;
        glm::vec4 r, uv;
        img.filledRect(r, uv);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(r[i], k.rect[i], 1e-4f) << k.amount << " " << i;
            EXPECT_NEAR(uv[i], k.uv[i], 1e-5f) << k.amount << " " << i;
        }
    }
    // An empty fill draws nothing.
    RenderFrame frame;
    // The image still has the last case's amount of -1, a rectangle of no width.
    ui.drawOverlay(world, frame);
    EXPECT_TRUE(frame.overlay.empty());
}

TEST_F(UiFixture, GroupAlphaMultipliesDownTheTree) {
    SceneObject& panel = box(canvasObj, "Panel", {0, 0}, {200, 200});
    panel.addComponent<CanvasGroup>(0.5f);
    SceneObject& inner = box(panel, "Inner", {0, 0}, {100, 100});
    inner.addComponent<CanvasGroup>(0.5f);
    inner.getComponent<Image>()->color = {1, 1, 1, 0.8f};
    // The two groups multiply to 0.5 * 0.5; the image's own 0.8 is not part of the group's alpha.
    EXPECT_NEAR(groupAlpha(inner), 0.25f, 1e-6f);

    RenderFrame frame;
    ui.drawOverlay(world, frame);
    ASSERT_EQ(frame.quadVertices.size(), 12u);  // two quads
    // A quad is 6 vertices and the parent is drawn first, so 0 belongs to Panel and 6 to Inner.
    // Half of 255 is 127.5, which rounds to 128.
    EXPECT_EQ(frame.quadVertices[0].color.a, 128);
    EXPECT_EQ(frame.quadVertices[6].color.a, 51);  // 0.8 × 0.25
    // Screen placement: a 100-unit square at the centre spans 66.7 pixels around (640, 360).
    EXPECT_NEAR(frame.quadVertices[6].position.x, 640 - 100.0f / 3, 1e-3f);
    EXPECT_NEAR(frame.quadVertices[6].position.y, 360 - 100.0f / 3, 1e-3f);
}

TEST_F(UiFixture, ButtonClicksOnlyWhenReleasedOverIt) {
    SceneObject& o = box(canvasObj, "Button", {0, 0}, {300, 100});
    Button& b = o.addComponent<Button>();
    int clicks = 0;
    b.addListener([&] { ++clicks; });
    using P = UiSystem::Phase;
    ui.pointer(0, P::Began, {640, 360});
    EXPECT_TRUE(b.isPressed());
    // The pointer has moved 5 pixels across and 2 up, well inside the button's 200 pixels of
    // width, so it is still a click.
    ui.pointer(0, P::Ended, {645, 362});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.isPressed());

    ui.pointer(0, P::Began, {640, 360});
    ui.pointer(0, P::Ended, {10, 10});  // released elsewhere
    EXPECT_EQ(clicks, 1);

    // The group sits on the canvas, above the button, and switches off what is below it.
    canvasObj.addComponent<CanvasGroup>().interactable = false;
    ui.pointer(0, P::Began, {640, 360});
    ui.pointer(0, P::Ended, {640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, DragEventsStartPastTheThresholdAndScrollbarFollows) {
    SceneObject& o = box(canvasObj, "Bar", {0, 0}, {600, 60});
    Scrollbar& bar = o.addComponent<Scrollbar>();
    bar.size = 0;  // the whole bar is travel: value = x along it
    std::vector<float> heard;
    bar.addListener([&](float v) { heard.push_back(v); });
    auto& events = o.addComponent<DragEvents>();
    int begun = 0, dragged = 0;
    events.beginDrag = [&](const PointerEventData&) { ++begun; };
    events.drag = [&](const PointerEventData&) { ++dragged; };

    using P = UiSystem::Phase;
    // Canvas x = -300..300 is pixels 440..840.
    ui.pointer(1, P::Began, {640, 360});
    // The press alone sets the value, before any movement: (640 - 440) / 400 = 0.5.
    EXPECT_NEAR(bar.value(), 0.5f, 1e-4f);
    ui.pointer(1, P::Moved, {645, 360});  // under the threshold
    EXPECT_EQ(begun, 0);
    ui.pointer(1, P::Moved, {740, 360});
    // Both handlers sit on the same object, and the drag goes to one of them. At pixel 740 the bar
    // reads (740 - 440) / 400 = 0.75.
    EXPECT_EQ(begun, 0);  // the scroll bar is the nearer drag handler
    EXPECT_NEAR(bar.value(), 0.75f, 1e-4f);
    // The bar goes on following a pointer that has left it, and the value stops at 1.
    ui.pointer(1, P::Moved, {2000, 360});
    EXPECT_FLOAT_EQ(bar.value(), 1.0f);
    ui.pointer(1, P::Ended, {2000, 360});
    EXPECT_EQ(heard.back(), 1.0f);

    // With the bar disabled, the same gesture falls to the DragEvents component.
    o.getComponent<Scrollbar>()->setEnabled(false);
    ui.pointer(2, P::Began, {640, 360});
    ui.pointer(2, P::Moved, {700, 360});
    ui.pointer(2, P::Moved, {710, 360});
    // The first move, 60 pixels, passes the threshold and gives both the begin and a drag; the
    // second gives another drag.
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(dragged, 2);
}

TEST_F(UiFixture, WorldToCanvasPositionUsesTheViewport) {
    SceneObject& camObj = world.create("Camera");
    Camera& cam = camObj.addComponent<Camera>();
    // 10 in front of the 60 degree camera the view's half height is 10 tan 30° = 5.774 and its
    // half width 10.264 at 16:9; the canvas halves are 960 and 540.
    const glm::vec3 c = worldToCanvasPosition(cam, {2, -1, 10});
    EXPECT_NEAR(c.x, 187.06f, 1e-2f);
    EXPECT_NEAR(c.y, -93.53f, 1e-2f);
    EXPECT_EQ(c.z, 0);
    EXPECT_NEAR(worldToCanvasPosition(cam, {0, 0, 5}).x, 0, 1e-4f);
}

TEST_F(UiFixture, TextDrawsGlyphsInsideItsRectangle) {
    SceneObject& o = canvasObj.createChild("Label");
    // 600 x 100 canvas units are 400 x 66.7 pixels, hence the limits of 200 and 34 around the
    // centre below.
    o.addComponent<RectTransform>(glm::vec2(600, 100));
    o.addComponent<Text>("Hello", 50.0f, Color{1, 1, 1, 1}, TextAnchor::MiddleCenter);
    RenderFrame frame;
    ui.drawOverlay(world, frame);
    NEED_GL(ui.font(), "DejaVu Sans is not installed");
    // Five letters, each a quad of 6 vertices.
    ASSERT_EQ(frame.quadVertices.size(), 5u * 6);
    for (const QuadVertex& v : frame.quadVertices) {
        EXPECT_GT(v.position.x, 640 - 200);
        EXPECT_LT(v.position.x, 640 + 200);
        EXPECT_GT(v.position.y, 360 - 34);
        EXPECT_LT(v.position.y, 360 + 34);
    }
    ASSERT_EQ(frame.overlay.size(), 1u);  // one draw for the whole text
}
