#include "content/ui/UiScale.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../editor/EditorSceneFixture.hpp"
#include "../game/GameSceneFixture.hpp"
#include "content/ui/FadeIn.hpp"
#include "content/ui/NoticeWindow.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiShapes.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "menu/TouchPad.hpp"
#include "play/stage/Controller.hpp"

namespace {

using content::UiScale;

// Sets the process's scale for one test and puts the normal one back after it. The game's
// services set it from their settings as they start: scenes get theirs just before loading.
struct ScaleFor {
    explicit ScaleFor(UiScale s) { content::setUiScale(s); }
    ~ScaleFor() { content::setUiScale(UiScale::Normal); }
};

struct Screen {
    UiScale scale;
    int width, height;
};

std::string nameOf(const ::testing::TestParamInfo<Screen>& info) {
    const char* scale = info.param.scale == UiScale::Small ? "Small" : "Large";
    return std::string(scale) + "_" + std::to_string(info.param.width) + "x" +
           std::to_string(info.param.height);
}

const Screen screens[] = {
    {UiScale::Small, 1280, 720}, {UiScale::Small, 800, 600}, {UiScale::Small, 2560, 1080},
    {UiScale::Large, 1280, 720}, {UiScale::Large, 800, 600}, {UiScale::Large, 2560, 1080},
};

eng::ui::Canvas* canvasOf(const eng::Node& n) {
    eng::ui::Canvas* found = nullptr;
    for (const eng::Node* p = &n; p; p = p->parent())
        if (auto* c = p->object().getComponent<eng::ui::Canvas>()) found = c;
    return found;
}

bool within(const eng::Node& n, const eng::Node& root) {
    for (const eng::Node* p = &n; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// The button's rectangle in screen pixels: (xMin, yMin, xMax, yMax).
glm::vec4 onScreen(const eng::ui::Button& b, glm::vec2 screen) {
    const eng::ui::Canvas* canvas = canvasOf(b.node());
    const glm::mat4 m = canvas->nodeToScreen(b.node(), screen);
    const glm::vec4 r = eng::ui::localRectOf(b.object());
    const glm::vec4 lo = m * glm::vec4(r.x, r.y, 0, 1), hi = m * glm::vec4(r.z, r.w, 0, 1);
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
}

// Every shown button under root lies inside the screen, and a touch at its centre reaches it.
// Returns how many were looked at.
int expectUsable(eng::World& world, const eng::SceneObject& root, glm::vec2 screen,
                 const std::string& where) {
    auto* ui = world.system<eng::ui::UiSystem>();
    int seen = 0;
    for (eng::ui::Button* b : root.getComponentsInChildren<eng::ui::Button>()) {
        if (!b->object().activeInHierarchy()) continue;
        ++seen;
        const glm::vec4 r = onScreen(*b, screen);
        const std::string name = where + " " + b->object().name();
        EXPECT_GE(r.x, -0.5f) << name;
        EXPECT_GE(r.y, -0.5f) << name;
        EXPECT_LE(r.z, screen.x + 0.5f) << name;
        EXPECT_LE(r.w, screen.y + 0.5f) << name;
        const std::vector<eng::ui::Graphic*> hits =
            ui->raycastAll({(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f});
        EXPECT_FALSE(hits.empty()) << name;
        if (hits.empty()) continue;
        EXPECT_TRUE(within(hits.front()->node(), b->node()))
            << name << " is covered by " << hits.front()->object().name();
    }
    return seen;
}

// --- the Game scene ---------------------------------------------------------------------------

class GameScaleTest : public gametest::GameSceneTest, public ::testing::WithParamInterface<Screen> {
protected:
    glm::vec2 screen() const { return {GetParam().width, GetParam().height}; }
    void StartStage(std::optional<std::string> map = gametest::meadowMap()) {
        gametest::GameStart start;
        start.mapText = std::move(map);
        start.autoplay = false;
        start.width = GetParam().width;
        start.height = GetParam().height;
        start.record = [scale = GetParam().scale] {
            Progress::get().abilities = {{"Running", 0}, {"Wing", 0}, {"Sonar", 0}, {"Cobweb", 0}};
            content::setUiScale(scale);
        };
        Start(start);
        frames(3);
    }
    eng::SceneObject& named(const char* name) {
        eng::SceneObject* o = world().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

TEST_P(GameScaleTest, EveryWindowsButtonsShowAndAnswer) {
    ScaleFor scale(GetParam().scale);
    StartStage();
    eng::SceneObject& hud = named("Canvas");
    // Full size: the passing banner over the bars' corner holds neither back.
    for (const char* name : {"PauseIcon", "Bars"})
        EXPECT_FLOAT_EQ(named(name).node().localScale().x, content::uiScaleFactor(GetParam().scale))
            << name;
    EXPECT_EQ(expectUsable(world(), hud, screen(), "HUD"), 5);  // pause and four abilities

    // The pad opens left of every ability button, wherever the scale put them.
    for (auto* b : named("Abilities").getComponentsInChildren<eng::ui::Button>()) {
        const glm::vec4 r = onScreen(*b, screen());
        EXPECT_GT(TouchPad::CanvasPosition(input(), {r.x, r.y}).x, TouchPad::openLimit)
            << b->object().name();
    }

    controller().Pause();
    frames(2);
    // Resume, Restart, Settings and Main menu.
    EXPECT_EQ(expectUsable(world(), *controller().menu, screen(), "pause"), 4);
    controller().Pause();
    frames(2);
    controller().gameOver->setActive(true);
    frames(2);
    EXPECT_GE(expectUsable(world(), *controller().gameOver, screen(), "end"), 3);
}

TEST_P(GameScaleTest, TheSponsoredBreakCanBeClosed) {
    ScaleFor scale(GetParam().scale);
    StartStage();
    eng::RewardedVideo& video = services->rewardedVideo();
    video.initialize("test");
    video.loadAd({}, "unit");
    for (int i = 0; i < 300 && !video.isLoaded(); ++i)
        frames(1);
    ASSERT_TRUE(video.isLoaded());
    video.show();
    frames(3);
    EXPECT_EQ(expectUsable(world(), named("Sponsored break"), screen(), "break"), 1);
}

TEST_P(GameScaleTest, TheMapErrorWindowLeadsAway) {
    ScaleFor scale(GetParam().scale);
    StartStage("not a map");
    EXPECT_EQ(expectUsable(world(), named("Map error"), screen(), "map error"), 2);
}

TEST_P(GameScaleTest, TheNoticeCanBeClosed) {
    ScaleFor scale(GetParam().scale);
    StartStage();
    content::NoticeWindow::Show(world(), "A notice", "Something the player must read.");
    frames(10);
    EXPECT_EQ(expectUsable(world(), named("Notice"), screen(), "notice"), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameScaleTest, ::testing::ValuesIn(screens), nameOf);

// --- the creature editor ----------------------------------------------------------------------

class EditorScaleTest : public editortest::EditorSceneTest,
                        public ::testing::WithParamInterface<Screen> {};

TEST_P(EditorScaleTest, EveryButtonShowsAndAnswers) {
    ScaleFor scale(GetParam().scale);
    Start(GetParam().width, GetParam().height,
          [scale = GetParam().scale] { content::setUiScale(scale); });
    const glm::vec2 screen(GetParam().width, GetParam().height);
    eng::SceneObject* canvas = world().find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(world().find("Points")->node().localScale().x, 1.0f);
    EXPECT_GT(expectUsable(world(), *canvas, screen, "editor"), 10);
}

INSTANTIATE_TEST_SUITE_P(Screens, EditorScaleTest, ::testing::ValuesIn(screens), nameOf);

// --- the rules, on a canvas of its own ----------------------------------------------------------

class UiScaleRules : public ::testing::Test {
protected:
    UiScaleRules() : runner(eng::HeadlessRunner::everySystem, config()) {}
    static eng::AppConfig config() {
        eng::AppConfig c;
        c.headless = true;
        c.width = 1920;
        c.height = 1080;
        return c;
    }
    eng::World& world() { return runner.world(); }
    eng::SceneObject& canvas() {
        eng::SceneObject& root = world().create("Canvas");
        root.addComponent<eng::ui::Canvas>();
        return root;
    }
    // A child's rectangle in the canvas's units.
    static glm::vec4 box(const eng::SceneObject& o) {
        const glm::vec4 r = eng::ui::localRectOf(o);
        const glm::vec3 p = o.node().localPosition(), s = o.node().localScale();
        return {p.x + r.x * s.x, p.y + r.y * s.y, p.x + r.z * s.x, p.y + r.w * s.y};
    }
    eng::HeadlessRunner runner;
};

TEST_F(UiScaleRules, CornersKeepTheirEdgesAndNothingLeavesTheScreen) {
    struct Case {
        UiScale scale;
        glm::vec2 at, size;
        glm::vec4 expected;  // xMin, yMin, xMax, yMax afterwards
    };
    const Case cases[] = {
        // Top left: the outer edges stay, the panel grows or shrinks inwards.
        {UiScale::Large, {-800, 450}, {200, 100}, {-900, 380, -660, 500}},
        {UiScale::Small, {-800, 450}, {200, 100}, {-900, 415, -730, 500}},
        // Across the middle: about its centre, then pushed back inside the top edge.
        {UiScale::Large, {0, 500}, {400, 80}, {-240, 444, 240, 540}},
        // Too large to grow whole: it grows only as far as the screen's height.
        {UiScale::Large, {0, 0}, {400, 1000}, {-216, -540, 216, 540}},
    };
    for (const Case& c : cases) {
        ScaleFor scale(c.scale);
        eng::SceneObject& root = canvas();
        eng::SceneObject& panel = content::uiNode(root, "Panel", c.at, c.size);
        content::applyUiScale(root);
        runner.frames(1);
        const glm::vec4 b = box(panel);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(b[i], c.expected[i], 0.5f) << c.at.x << "," << c.at.y << " [" << i << "]";
        world().destroy(root);
        runner.frames(1);
    }
}

TEST_F(UiScaleRules, GroupsParkedChildrenNeighboursAndFadingWindows) {
    ScaleFor scale(UiScale::Large);
    eng::SceneObject& root = canvas();
    // A group without a size is measured by what it holds: its button at the right edge.
    eng::SceneObject& group = content::uiNode(root, "Group", {800, 0}, {0, 0});
    content::uiNode(group, "Button", {100, 0}, {100, 100});
    // Parked far off until it is wanted.
    eng::SceneObject& parked = content::uiNode(root, "Parked", {-6000, 0}, {10, 10});
    // Two panels side by side, touching: neither grows into the other.
    eng::SceneObject& left = content::uiNode(root, "Left", {-100, -400}, {200, 100});
    eng::SceneObject& right = content::uiNode(root, "Right", {100, -400}, {200, 100});
    // A hidden window that eases in keeps the scale it was given.
    eng::SceneObject& window = content::uiNode(root, "Window", {0, 0}, {600, 400});
    window.addComponent<eng::ui::CanvasGroup>();
    window.addComponent<content::FadeIn>();
    window.setActive(false);
    // A pad's parts are sized, not moved.
    eng::SceneObject& pad = content::uiNode(root, "Pad", {0, 0}, {0, 0});
    pad.addComponent<content::UiScaleParts>();
    eng::SceneObject& knob = content::uiNode(pad, "Knob", {300, 200}, {100, 100});
    // A shadow just before its panel, beside a neighbour close enough to hold the panel back.
    eng::SceneObject& shadow = content::roundedPanel(root, "Boxed", {-700, 200}, {300, 200});
    eng::SceneObject& shadowOf = *world().find("Shadow");
    content::uiNode(root, "Close", {-470, 200}, {150, 150}).addComponent<eng::ui::Button>();
    // An empty full-screen layer, whose marks come later in canvas units.
    eng::SceneObject& layer = content::uiNode(root, "Layer", {0, 0}, {1920, 1080});
    content::applyUiScale(root);
    runner.frames(1);

    EXPECT_FLOAT_EQ(layer.node().localScale().x, 1);
    EXPECT_LT(shadow.node().localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(shadowOf.node().localScale().x, shadow.node().localScale().x);
    const glm::vec3 offset = shadowOf.node().localPosition() - shadow.node().localPosition();
    EXPECT_NEAR(offset.x, 8 * shadow.node().localScale().x, 1e-3f);
    EXPECT_NEAR(offset.y, -12 * shadow.node().localScale().x, 1e-3f);
    EXPECT_LE(box(group).x + (100 + 50) * group.node().localScale().x, 960.5f);
    EXPECT_FLOAT_EQ(group.node().localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(parked.node().localPosition().x, -6000);
    EXPECT_FLOAT_EQ(parked.node().localScale().x, 1);
    EXPECT_LE(box(left).z, box(right).x + 0.5f);
    EXPECT_FLOAT_EQ(pad.node().localScale().x, 1);
    EXPECT_FLOAT_EQ(knob.node().localScale().x, 1.2f);
    EXPECT_EQ(knob.node().localPosition(), glm::vec3(300, 200, 0));

    window.setActive(true);
    runner.frames(30);
    EXPECT_NEAR(window.node().localScale().x, 1.2f, 1e-4f);

    // The knob of a larger pad travels as far as its larger base reaches.
    const glm::vec2 steer = TouchPad::MoveKnob(&knob.node(), {0, 0, 0}, {1000, 0, 0});
    EXPECT_NEAR(knob.node().localPosition().x, TouchPad::reach * 1.2f, 1e-3f);
    EXPECT_NEAR(steer.x, 1, 1e-5f);
}

TEST_F(UiScaleRules, TheNormalScaleChangesNothing) {
    eng::SceneObject& root = canvas();
    eng::SceneObject& panel = content::uiNode(root, "Panel", {900, 500}, {400, 200});
    content::applyUiScale(root);
    runner.frames(1);
    EXPECT_EQ(panel.node().localPosition(), glm::vec3(900, 500, 0));
    EXPECT_EQ(panel.node().localScale(), glm::vec3(1));
}

// A change of scale while a screen is up (the settings window's) lays it out again at once, from
// its normal layout each time, so scales never pile up and Normal brings back exactly what was.
TEST_F(UiScaleRules, AChangeDuringAScreenRefitsFromTheNormalLayout) {
    ScaleFor scale(UiScale::Normal);
    eng::SceneObject& root = canvas();
    eng::SceneObject& panel = content::uiNode(root, "Panel", {-800, 450}, {200, 100});
    eng::SceneObject& pad = content::uiNode(root, "Pad", {0, 0}, {0, 0});
    pad.addComponent<content::UiScaleParts>();
    eng::SceneObject& knob = content::uiNode(pad, "Knob", {300, 200}, {100, 100});
    content::applyUiScale(root);
    runner.frames(1);
    const glm::vec4 normal = box(panel);
    struct Step {
        UiScale scale;
        glm::vec4 expected;  // the same corner panel as in the rules above
        float knob;
    } steps[] = {
        {UiScale::Large, {-900, 380, -660, 500}, 1.2f},
        {UiScale::Small, {-900, 415, -730, 500}, 0.85f},
        {UiScale::Large, {-900, 380, -660, 500}, 1.2f},
        {UiScale::Normal, normal, 1},
    };
    for (const Step& st : steps) {
        content::setUiScale(st.scale);
        content::refitUiScale(world());
        const glm::vec4 b = box(panel);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(b[i], st.expected[i], 0.5f) << content::uiScaleFactor(st.scale);
        EXPECT_NEAR(knob.node().localScale().x, st.knob, 1e-5f);
        runner.frames(1);  // and it stays so on the next frames
        EXPECT_NEAR(box(panel).x, st.expected.x, 0.5f);
    }
    EXPECT_EQ(panel.node().localPosition(), glm::vec3(-800, 450, 0));
}

}  // namespace
