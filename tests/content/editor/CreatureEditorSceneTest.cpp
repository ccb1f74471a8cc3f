// The CreatureEditor scene: what it shows at start, its buttons, keys and the body's shape.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/editor/EditorSceneParts.hpp"
#include "editor/EditorImprovement.hpp"
#include "editor/EditorKeys.hpp"
#include "editor/Idle.hpp"
#include "engine/physics3d/Physics3D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "tests/content/editor/EditorSceneFixture.hpp"

namespace editortest {
namespace {

// Canvas units (1920 × 1080 about the centre) to pixels of the 1280 × 720 screen.
glm::vec2 onScreen(glm::vec2 canvas) {
    return canvas * (1280.0f / 1920.0f) + glm::vec2(640, 360);
}

TEST_F(EditorSceneTest, OpensOnTheLegsWithTheStarterCreatureAndItsPoints) {
    Start();
    EditorController& e = editor();
    EXPECT_EQ(Scene::get().current, SceneName::CreatureEditor);
    EXPECT_TRUE(e.visibilityOfImprovementWindow);
    EXPECT_EQ(e.windowText->text, "Improvement");
    EXPECT_EQ(e.categoryText->text, "Legs");
    EXPECT_EQ(e.pointsAmountText->text, "25");
    // The record's six parts (three pairs) stand on the body.
    EXPECT_EQ(e.improvementContainer->childCount(), 6);
    EXPECT_NE(dynamic_cast<Idle*>(e.action.get()), nullptr);
    EXPECT_FALSE(e.upgradeObject->activeSelf());
}

TEST_F(EditorSceneTest, EveryCatalogueEntryHasOneButtonNamedByItsKey) {
    Start();
    std::multiset<std::string> named;
    for (const auto& c : content::editorScene::categories())
        for (const std::string& key : c.keys)
            named.insert(key);
    std::set<std::string> keys(EditorImprovement::Keys().begin(), EditorImprovement::Keys().end());
    EXPECT_EQ(std::set<std::string>(named.begin(), named.end()), keys);
    EXPECT_EQ(named.size(), keys.size());
    // The scene's category nodes hold exactly those buttons, by node name.
    eng::Node* parent = editor().improvementParent.get();
    ASSERT_NE(parent, nullptr);
    size_t buttons = 0;
    for (int c = 0; c < parent->childCount(); ++c)
        for (int b = 0; b < parent->child(c)->childCount(); ++b) {
            EXPECT_TRUE(keys.count(parent->child(c)->child(b)->object().name()))
                << parent->child(c)->child(b)->object().name();
            ++buttons;
        }
    EXPECT_EQ(buttons, keys.size());
}

TEST_F(EditorSceneTest, RaysFromTheFrontAndTheLeftMeetTheBody) {
    Start();
    const glm::vec3 body = editor().body->position();
    // The front: eyes are placed by it; the left: legs.
    const eng::RaycastHit3D front = eng::raycast3d({body.x, body.y, -10}, {0, 0, 1}, 100);
    ASSERT_TRUE(front);
    EXPECT_LT(front.point.z, -0.3f);
    const eng::RaycastHit3D side = eng::raycast3d({0, body.y, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(side);
    EXPECT_GT(side.point.x, 0.5f);
    EXPECT_LT(side.point.x, body.x);
    // Parts may sit from the body's lowest point up to the fixed top.
    EXPECT_LT(editor().bodyBounds.x, body.y - 1);
    EXPECT_FLOAT_EQ(editor().bodyBounds.y, 2.1f);
}

TEST_F(EditorSceneTest, CategoryArrowStepsForwardAndWrapsToTheFirst) {
    Start();
    const glm::vec2 arrow = onScreen({-480 + 364, 335});
    const char* expected[] = {"Hands and tails", "Eyes", "Abilities", "Legs"};
    for (const char* name : expected) {
        Click(arrow);
        EXPECT_EQ(editor().categoryText->text, name);
    }
}

TEST_F(EditorSceneTest, PatternButtonRepaintsAndCtrlZAndCtrlYStepTheHistory) {
    Start();
    EditorController& e = editor();
    eng::ui::Button* undo = nullptr;
    for (auto* b : world().find("Canvas")->getComponentsInChildren<eng::ui::Button>())
        if (b->object().name() == "Undo") undo = b;
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->interactable);

    Click(onScreen({-480 + 265, 442}));  // to the appearance window
    EXPECT_FALSE(e.visibilityOfImprovementWindow);
    Click(onScreen({-480 + 364, 335}));  // patterns
    EXPECT_EQ(e.categoryText->text, "Patterns");
    Click(onScreen({-480 + 285, 150}));  // the third: spots
    EXPECT_EQ(e.textureId, 2);
    EXPECT_TRUE(undo->interactable);

    Key(eng::Key::LeftControl, true);
    Tap(eng::Key::Z);
    EXPECT_EQ(e.textureId, 0);
    Tap(eng::Key::Y);
    EXPECT_EQ(e.textureId, 2);
    Key(eng::Key::LeftControl, false);
    frames(1);
    // Without Ctrl, Z is nothing.
    Tap(eng::Key::Z);
    EXPECT_EQ(e.textureId, 2);
}

// The pattern buttons are painted in the creature's colours, and repainted when they change.
TEST_F(EditorSceneTest, PatternPreviewsFollowTheCreaturesColours) {
    Start();
    EditorController& e = editor();
    auto* keys = world().findObjectOfType<EditorKeys>();
    ASSERT_NE(keys, nullptr);
    ASSERT_FALSE(keys->patternPreviews.empty());
    eng::ui::Image* first = keys->patternPreviews[0].get();
    ASSERT_NE(first, nullptr);
    const eng::SpritePtr before = first->sprite;
    ASSERT_NE(before, nullptr);
    const std::vector<eng::Color32> pixelsBefore = before->texture->getPixels32();

    e.colors = {eng::Color32{250, 20, 20, 255}, eng::Color32{20, 20, 250, 255}};
    frames(1);
    EXPECT_EQ(keys->shownColors, e.colors);
    ASSERT_NE(first->sprite, nullptr);
    EXPECT_NE(first->sprite, before);
    EXPECT_NE(first->sprite->texture->getPixels32(), pixelsBefore);
}

TEST_F(EditorSceneTest, KeysWorkTheButtonsAndEscapeClosesTheUpgradeWindow) {
    Start();
    EditorController& e = editor();
    // The first press shows the focus on the first button, the window switch; below it is the
    // category arrow.
    Tap(eng::Key::Return);
    EXPECT_TRUE(e.visibilityOfImprovementWindow);
    Tap(eng::Key::DownArrow);
    Tap(eng::Key::Return);
    EXPECT_EQ(e.categoryText->text, "Hands and tails");
    Tap(eng::Key::UpArrow);
    Tap(eng::Key::Return);
    EXPECT_FALSE(e.visibilityOfImprovementWindow);

    Progress::get().abilities = {{"Swimming", 0}};
    e.ShowUpgradeWindow(0);
    frames(1);
    ASSERT_TRUE(e.upgradeObject->activeSelf());
    Tap(eng::Key::Escape);
    EXPECT_FALSE(e.upgradeObject->activeSelf());
}

TEST_F(EditorSceneTest, SlotOpensTheUpgradeWindowAndItsButtonUpgrades) {
    Start();
    EditorController& e = editor();
    Progress::get().abilities = {{"Running", 0}};
    Progress::get().points = 10;
    e.ApplyAbilities();
    frames(1);
    Click(onScreen({390 - 250, -452 - 14}));
    ASSERT_TRUE(e.upgradeObject->activeSelf());
    EXPECT_EQ(e.upgradeCostText->text, "15");
    Click(onScreen({480 - 150, 10 - 158}));
    EXPECT_EQ(Progress::get().abilities[0].level, 1);
    EXPECT_EQ(e.communique->text, "Upgraded");
    EXPECT_TRUE(e.upgradeObject->activeSelf());
    // A press elsewhere closes it.
    Click(onScreen({480, 300}));
    EXPECT_FALSE(e.upgradeObject->activeSelf());
}

// The house button: straight to the menu when nothing would be lost; with a change, the first
// press only warns and the second leaves.
TEST_F(EditorSceneTest, TheHouseGoesStraightToTheMenuWhenNothingChanged) {
    Start();
    world().registerScene(static_cast<int>(SceneName::Menu), [](eng::World&) {});
    Click(onScreen({346, 468}));
    EXPECT_EQ(world().activeScene(), static_cast<int>(SceneName::Menu));
}

TEST_F(EditorSceneTest, TheHouseAsksASecondPressWhenChangesWouldBeLost) {
    Start();
    world().registerScene(static_cast<int>(SceneName::Menu), [](eng::World&) {});
    EditorController& e = editor();
    Click(onScreen({-480 + 265, 442}));  // to the appearance window
    Click(onScreen({-480 + 364, 335}));  // patterns
    Click(onScreen({-480 + 285, 150}));  // spots
    ASSERT_TRUE(e.CanUndo());
    Click(onScreen({346, 468}));
    EXPECT_EQ(world().activeScene(), static_cast<int>(SceneName::CreatureEditor));
    EXPECT_EQ(e.communique->text, "Press again to leave without saving");
    Click(onScreen({346, 468}));
    EXPECT_EQ(world().activeScene(), static_cast<int>(SceneName::Menu));
}

}  // namespace
}  // namespace editortest
