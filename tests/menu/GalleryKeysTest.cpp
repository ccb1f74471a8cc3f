// The gallery by keys and pad, in the real menu scene: up from the buttons chooses a creature,
// left and right step round the walkers, Enter does what a tap would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../record/RecordFixture.hpp"
#include "content/creature/SampleCreature.hpp"
#include "content/menu/MenuNavigation.hpp"
#include "content/menu/MenuScene.hpp"
#include "core/Scene.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "menu/GalleryFocus.hpp"
#include "menu/MainMenu.hpp"
#include "tests/support/InputSteps.hpp"

namespace {

using eng::Key;

struct GalleryKeysTest : RecordFixture {
    eng::HeadlessRunner runner{eng::HeadlessRunner::everySystem};

    MainMenu& start(int creatures) {
        for (int slot = 0; slot < creatures; ++slot) {
            Progress::get().id = slot;
            const CreatureLoader::Record r = content::sampleCreatureRecord();
            Progress::get().bodyShape = r.bodyShape;
            Progress::get().improvementInfos = r.improvementInfos;
            Progress::get().Save(content::sampleCreatureColors(), 0);
        }
        EXPECT_TRUE(store->setInt("Control", 1).ok());  // no first-run steering question
        runner.world().random().seed(3);
        content::registerMenuScene(runner.world(), {});
        runner.world().loadSceneNow(static_cast<int>(SceneName::Menu));
        runner.frames(2);
        MainMenu* m = runner.world().findObjectOfType<MainMenu>();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    hatchling::test::InputSteps steps() {
        return {*runner.world().system<eng::Input>(), [this](int n) { runner.frames(n); }};
    }
    void press(Key key) { steps().press(key); }
    void pad(const char* button) { steps().pressPad(button); }
    GalleryFocus& gallery() {
        return *runner.world().findObjectOfType<GalleryFocus>();
    }
    content::MenuNavigation& navigation() {
        return *runner.world().findObjectOfType<content::MenuNavigation>();
    }
    bool markerShown() {
        eng::SceneObject* marker = gallery().marker.get();
        return marker && marker->activeInHierarchy();
    }
    static eng::SceneObject* colliderOf(const MainMenu& m, int slot) {
        for (const auto& s : m.creatureId)
            if (s.slot == slot) return s.collider.get();
        return nullptr;
    }
};

}  // namespace

struct GalleryCase {
    const char* name;
    int creatures;
    bool removing;
    std::vector<Key> keys;  // after the first key, which only shows the focus
    int chosen;             // -1: the focus stays on the buttons
};

struct GalleryKeysTable : GalleryKeysTest, ::testing::WithParamInterface<GalleryCase> {};

TEST_P(GalleryKeysTable, KeysChooseACreatureAndEnterDoesWhatATapDoes) {
    const GalleryCase& c = GetParam();
    MainMenu& m = start(c.creatures);
    if (c.removing) m.ToggleRemoving(nullptr);
    press(Key::RightArrow);  // shows the focus on the first button
    for (Key k : c.keys)
        press(k);
    EXPECT_EQ(gallery().ChosenSlot(), c.chosen);
    EXPECT_EQ(markerShown(), c.chosen >= 0);
    EXPECT_EQ(navigation().focus.get() == nullptr, c.chosen >= 0);

    press(Key::Return);
    EXPECT_FALSE(markerShown());
    if (c.chosen < 0) {
        // The focused button, the egg's, was pressed instead.
        EXPECT_EQ(m.sceneName, SceneName::BodyShapeEditor);
    } else if (c.removing) {
        EXPECT_TRUE(m.creatureZoomed);
        EXPECT_EQ(m.windowOld.get(), m.windowDelete.get());
        EXPECT_EQ(m.choosen.get(), &colliderOf(m, c.chosen)->node());
        EXPECT_EQ(Scene::get().current, SceneName::Menu);
    } else {
        EXPECT_EQ(Scene::get().current, SceneName::CreatureEditor);
        EXPECT_EQ(Progress::get().id, c.chosen);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gallery, GalleryKeysTable,
    ::testing::Values(
        GalleryCase{"NoCreatureUpStaysOnTheButtons", 0, false, {Key::UpArrow}, -1},
        GalleryCase{"OneCreatureAStepWrapsOntoIt", 1, false, {Key::UpArrow, Key::RightArrow}, 0},
        GalleryCase{"ThreeRightTwiceLeftOnce",
                    3,
                    false,
                    {Key::UpArrow, Key::RightArrow, Key::RightArrow, Key::LeftArrow},
                    1},
        GalleryCase{
            "ThreeLeftFromTheFirstWrapsToTheLast", 3, false, {Key::UpArrow, Key::LeftArrow}, 2},
        GalleryCase{
            "ThreeInRemovalModeTheFlightStarts", 3, true, {Key::UpArrow, Key::RightArrow}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Down gives the focus back to the button it came from, the pad's A presses like Enter, and a
// mouse move takes the marker away.
TEST_F(GalleryKeysTest, DownReturnsToTheButtonAndTheMouseHidesTheMarker) {
    MainMenu& m = start(2);
    press(Key::RightArrow);
    press(Key::RightArrow);  // "Options"
    eng::ui::Button* options = navigation().focus.get();
    ASSERT_NE(options, nullptr);
    press(Key::UpArrow);
    EXPECT_EQ(gallery().ChosenSlot(), 0);
    press(Key::DownArrow);
    EXPECT_EQ(gallery().ChosenSlot(), -1);
    EXPECT_FALSE(markerShown());
    EXPECT_EQ(navigation().focus.get(), options);

    press(Key::UpArrow);
    press(Key::RightArrow);
    EXPECT_EQ(gallery().ChosenSlot(), 1);
    eng::InputEvent move;
    move.type = eng::InputEvent::Type::MouseMove;
    move.position = {300, 200};
    runner.world().system<eng::Input>()->queue(move);
    runner.frames(1);
    EXPECT_EQ(gallery().ChosenSlot(), -1);
    EXPECT_FALSE(markerShown());

    // Back on the gallery, the creature chosen last is chosen again; A opens it.
    press(Key::UpArrow);  // shows the focus on the buttons again
    press(Key::UpArrow);
    EXPECT_EQ(gallery().ChosenSlot(), 1);
    pad("A");
    EXPECT_EQ(Scene::get().current, SceneName::CreatureEditor);
    EXPECT_EQ(Progress::get().id, 1);
    EXPECT_EQ(m.sceneName, SceneName::CreatureEditor);
}
