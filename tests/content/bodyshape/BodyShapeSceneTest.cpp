// The body-shape editor scene as the executable runs it, driven by keys and the pad.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/bodyshape/BodyShapeLayout.hpp"
#include "content/bodyshape/BodyShapeScene.hpp"
#include "content/bodyshape/ShapeFocus.hpp"
#include "content/game/MenuAndEditorScenes.hpp"
#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "core/General.hpp"
#include "core/Info.hpp"
#include "core/Scene.hpp"
#include "core/SceneReset.hpp"
#include "core/Templates.hpp"
#include "editor/BodyShapeController.hpp"
#include "editor/MySlider.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "record/Progress.hpp"
#include "tests/support/GameWorld.hpp"

namespace {

namespace fs = std::filesystem;

class BodyShapeSceneTest : public ::testing::Test {
protected:
    void Start(float uiScale = 1, int width = 1280, int height = 720) {
        hatchling::test::GameWorldSetUp setUp;
        setUp.width = width;
        setUp.height = height;
        game = std::make_unique<hatchling::test::GameWorld>(setUp);
        Progress::get().id = 0;
        Progress::get().Load();
        content::registerMenuAndEditorScenes(world());
        // Going back only needs a menu to go to, not the gallery.
        world().registerScene(static_cast<int>(SceneName::Menu), [](eng::World&) {});
        content::registerBodyShapeEditorScene(world(), {uiScale});
        world().loadSceneNow(content::bodyShapeEditorSceneIndex);
        frames(2);
    }

    eng::World& world() { return game->world(); }
    eng::Input& input() { return game->input(); }
    void frames(int n) { game->frames(n); }
    void Key(eng::Key key) { game->steps().press(key); }
    void Pad(const char* button) { game->steps().pressPad(button); }
    BodyShapeController& controller() {
        return *world().find("BodyShape")->getComponent<BodyShapeController>();
    }
    MySlider& slider(int bone) {
        return *controller().slidersParent->child(bone)->object().getComponent<MySlider>();
    }
    // Where a bone at rest is on the canvas, and where its slider's track is.
    float boneCanvasY(int bone) {
        const eng::Node& b = *controller().skeleton[bone];
        const glm::vec3 rest = world().find("Body")->node().transformPoint(b.localPosition());
        const float v = eng::Camera::main()->worldToViewportPoint(rest).y;
        auto* canvas = world().find("Canvas")->getComponent<eng::ui::Canvas>();
        const glm::vec2 screen(input().screenWidth(), input().screenHeight());
        return (v - 0.5f) * screen.y / canvas->scaleFactor(screen);
    }
    float sliderCanvasY(int bone) { return slider(bone).node().position().y; }
    content::BodyShapeLayout& layout() {
        return *world().find("BodyShape")->getComponent<content::BodyShapeLayout>();
    }
    // Each bone's line starts on the bone and ends at its row, on the rows panel's left edge.
    void expectLeadersLinkRowsToBones(const std::string& where) {
        content::BodyShapeLayout& l = layout();
        const glm::vec2 screen(input().screenWidth(), input().screenHeight());
        const glm::vec2 half =
            screen / world().find("Canvas")->getComponent<eng::ui::Canvas>()->scaleFactor(screen) *
            0.5f;
        for (int i = 0; i < 9; ++i) {
            const eng::Node* line = l.leaders[static_cast<size_t>(i)].get();
            ASSERT_NE(line, nullptr);
            const glm::vec2 boneEnd(line->child(0)->position());
            const glm::vec2 rowEnd(line->child(1)->position());
            EXPECT_NEAR(boneEnd.y, boneCanvasY(i), 40) << where << " bone " << i;
            EXPECT_NEAR(boneEnd.x, l.BoneCanvasPoint(i).x, 0.5f) << where << " bone " << i;
            EXPECT_NEAR(rowEnd.y, sliderCanvasY(i), 0.5f) << where << " row " << i;
            EXPECT_NEAR(rowEnd.x, l.RowCanvasPoint(i).x, 0.5f) << where << " row " << i;
            EXPECT_LT(std::abs(boneEnd.x), half.x) << where;
            EXPECT_LT(std::abs(rowEnd.y), half.y) << where;
        }
    }
    // The whole creature and its stand, as drawn, are inside the picture and left of the rows
    // panel.
    void expectCreatureInView(const std::string& where) {
        eng::Camera* cam = eng::Camera::main();
        const glm::vec2 screen(input().screenWidth(), input().screenHeight());
        auto* canvas = world().find("Canvas")->getComponent<eng::ui::Canvas>();
        const eng::SceneObject& rows = *layout().rowsPanel;
        const float rowsLeft =
            rows.node().position().x -
            rows.getComponent<eng::ui::RectTransform>()->size.x * 0.5f * rows.node().lossyScale().x;
        const float panelLeftU = rowsLeft * canvas->scaleFactor(screen) / screen.x + 0.5f;
        int seen = 0;
        for (const char* name : {"Body", "Stand"})
            for (eng::Renderer* r : world().find(name)->getComponentsInChildren<eng::Renderer>()) {
                const eng::Bounds b = r->worldBounds();
                for (int k = 0; k < 8; ++k) {
                    const glm::vec3 corner{k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y,
                                           k & 4 ? b.max.z : b.min.z};
                    const glm::vec3 v = cam->worldToViewportPoint(corner);
                    EXPECT_GT(v.x, 0.0f) << where << " " << r->object().name();
                    EXPECT_LT(v.y, 1.0f) << where << " " << r->object().name();
                    EXPECT_GT(v.y, 0.0f) << where << " " << r->object().name();
                    EXPECT_LT(v.x, panelLeftU) << where << " " << r->object().name();
                }
                ++seen;
            }
        EXPECT_GT(seen, 3) << where;  // the body, its mouth and the stand at least
    }

    std::unique_ptr<hatchling::test::GameWorld> game;
};

TEST_F(BodyShapeSceneTest, NineNamedSlidersInBoneOrderEachLinkedToItsBone) {
    Start();
    ASSERT_EQ(controller().slidersParent->childCount(), 9);
    for (int i = 1; i < 9; ++i)
        EXPECT_GT(sliderCanvasY(i), sliderCanvasY(i - 1) + 64) << "rows apart " << i;
    expectLeadersLinkRowsToBones("1280x720");
    // A widened bone's line starts further out, on its new flank.
    const float before = layout().leaders[4]->child(0)->position().x;
    MySlider& belly = slider(4);
    belly.BeginDrag();
    belly.Drag(belly.positionX + belly.halfWidth);
    frames(1);
    EXPECT_GT(layout().leaders[4]->child(0)->position().x, before + 5);
    auto name = [&](int i) {
        return slider(i).node().find("Name")->object().getComponent<eng::ui::Text>()->text;
    };
    EXPECT_EQ(name(0), "Tail tip");
    EXPECT_EQ(name(8), "Neck");
    EXPECT_NEAR(eng::Camera::main()->aspect(), 16.0f / 9.0f, 1e-5f);
    EXPECT_TRUE(fs::exists(Progress::get().TexturePath()));
}

TEST_F(BodyShapeSceneTest, KeysShapeChooseAndApply) {
    Start();
    Key(eng::Key::RightArrow);  // shows the focus on the top row, the neck, and widens it
    EXPECT_FLOAT_EQ(slider(8).value, 1.1f);
    Key(eng::Key::DownArrow);
    Key(eng::Key::DownArrow);
    Key(eng::Key::LeftArrow);  // the chest
    EXPECT_FLOAT_EQ(slider(6).value, 0.9f);
    for (int i = 0; i < 5; ++i)  // up past the top wraps round to the buttons: Next, Restore,
        Key(eng::Key::UpArrow);  // Plant
    Key(eng::Key::Return);
    EXPECT_EQ(controller().nameOfFoodType, "Plant");
    Key(eng::Key::Tab);
    Key(eng::Key::Tab);
    Key(eng::Key::Return);  // Next
    EXPECT_EQ(Scene::get().current, SceneName::CreatureEditor);
    frames(2);
    EXPECT_EQ(world().activeScene(), static_cast<int>(SceneName::CreatureEditor));
    EXPECT_EQ(Progress::get().store().getInt("0ft"), 1);
    EXPECT_FLOAT_EQ(Progress::get().store().getFloat("0bs8"), 1.1f);
    EXPECT_FLOAT_EQ(Progress::get().store().getFloat("0bs6"), 0.95f);
    EXPECT_FLOAT_EQ(Progress::get().store().getFloat("0bs0"), 1.0f);
}

TEST_F(BodyShapeSceneTest, PadPressesRestoreAndLeftReturnsToTheSliders) {
    Start();
    // Two steps take the neck to 1.2, so there is something for Restore to undo.
    Key(eng::Key::RightArrow);
    Key(eng::Key::RightArrow);
    for (int i = 0; i < 2; ++i)  // up from the top: Next, then Restore
        Key(eng::Key::UpArrow);
    Pad("A");
    EXPECT_EQ(slider(8).value, 1);
    // The bone itself must follow, not just the number on the slider.
    EXPECT_EQ(controller().skeleton[8]->localScale(), glm::vec3(1));
    Key(eng::Key::LeftArrow);  // back to the neck's row
    Key(eng::Key::LeftArrow);
    // The first press only moved the focus; had it stepped as well, the value would be 0.8.
    EXPECT_FLOAT_EQ(slider(8).value, 0.9f);
}

// The pad's stick held right: one step at once, then more while it stays held, to the end.
TEST_F(BodyShapeSceneTest, AHeldStickRepeatsItsStep) {
    Start();
    auto stick = [&](float x) { game->steps().axis("Horizontal", x); };
    stick(1);
    frames(1);
    EXPECT_FLOAT_EQ(slider(8).value, 1.1f);
    frames(10);  // still within the delay before repeating
    EXPECT_FLOAT_EQ(slider(8).value, 1.1f);
    frames(30);
    EXPECT_FLOAT_EQ(slider(8).value, 1.5f);
    stick(0);
    frames(1);
    stick(-1);
    frames(1);
    EXPECT_FLOAT_EQ(slider(8).value, 1.4f);
}

// Back to the menu: nothing of the new creature is kept, not even its starting skin.
TEST_F(BodyShapeSceneTest, BackGoesToTheMenuAndStoresNothing) {
    for (const bool pad : {false, true}) {
        Start();
        Key(eng::Key::RightArrow);
        if (pad)
            Pad("B");
        else
            Key(eng::Key::Escape);
        EXPECT_EQ(Scene::get().current, SceneName::Menu) << pad;
        frames(1);
        EXPECT_EQ(world().activeScene(), static_cast<int>(SceneName::Menu)) << pad;
        EXPECT_FALSE(Progress::get().store().hasKey("0bs8")) << pad;
        EXPECT_FALSE(Progress::get().store().hasKey("0ft")) << pad;
        EXPECT_FALSE(fs::exists(Progress::get().TexturePath())) << "a skin no slot owns, " << pad;
        game.reset();
    }
}

// The columns stay inside the screen at every interface scale and shape, larger at a larger
// scale as far as the screen allows, beside the whole creature on its stand, each row linked
// to its bone.
TEST_F(BodyShapeSceneTest, LayoutFitsEveryScaleAndScreenShape) {
    struct Case {
        int width, height;
    };
    for (const Case screen : {Case{1280, 720}, {1024, 768}, {2560, 1080}, {800, 600}}) {
        float previous = 0;
        for (const float scale : {0.85f, 1.0f, 1.2f}) {
            Start(scale, screen.width, screen.height);
            auto* canvas = world().find("Canvas")->getComponent<eng::ui::Canvas>();
            const glm::vec2 px(screen.width, screen.height);
            const glm::vec2 half = px / canvas->scaleFactor(px) * 0.5f;
            const eng::Node& choices = *world().find("Choices")->node().find("Panel");
            const float s = choices.lossyScale().x;
            const glm::vec3 c = choices.position();
            const glm::vec2 size = content::bodyShapeLayout::choicesSize * s;
            EXPECT_LE(c.x + size.x * 0.5f, half.x) << screen.width << " " << scale;
            EXPECT_LE(c.y + size.y * 0.5f, half.y) << screen.width << " " << scale;
            EXPECT_GE(c.y - size.y * 0.5f, -half.y) << screen.width << " " << scale;
            EXPECT_GE(s, previous) << screen.width << " " << scale;
            previous = s;
            const std::string where =
                std::to_string(screen.width) + "x" + std::to_string(screen.height);
            expectLeadersLinkRowsToBones(where);
            expectCreatureInView(where);
            game.reset();
        }
    }
}

TEST_F(BodyShapeSceneTest, AResizedWindowKeepsTheRowsLinkedToTheBones) {
    Start();
    input().queue(hatchling::test::screenSizeEvent(1024, 768));
    frames(2);
    ASSERT_EQ(input().screenWidth(), 1024);
    expectLeadersLinkRowsToBones("1024x768");
    expectCreatureInView("1024x768");
    // A drag still lands where the pointer is.
    MySlider& s = slider(4);
    s.BeginDrag();
    s.Drag(s.positionX + s.halfWidth);
    EXPECT_FLOAT_EQ(s.value, 1.5f);
}

}  // namespace
