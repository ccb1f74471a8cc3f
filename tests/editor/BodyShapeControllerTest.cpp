// The body-shape editor's slider and controller, on a bare body of nine bones.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/Scene.hpp"
#include "editor/BodyShapeController.hpp"
#include "editor/MySlider.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/IoFaults.hpp"
#include "engine/storage/Png.hpp"
#include "engine/ui/RectTransform.hpp"
#include "record/Progress.hpp"
#include "tests/record/RecordFixture.hpp"
#include "tests/support/Session.hpp"

namespace {

constexpr float trackWidth = 400;

// Counts what a slider tells.
struct SlideSpy : ISliderController {
    int begins = 0, updates = 0, ends = 0;
    void BeginSlide() override { ++begins; }
    void EndSlide() override { ++ends; }
    void UpdateSlide() override { ++updates; }
};

// The world holds a controller wired by hand: nine bones, a slider template and a parent for the
// sliders. Two frames are run so that the sliders exist before a test body begins; the tests then
// reach them as the parent's children.
class BodyShapeTest : public RecordFixture {
protected:
    BodyShapeTest() {
        eng::World& w = runner.world();
        eng::SceneObject& body = w.create("Body");
        eng::SceneObject& skeleton = body.createChild("Skeleton");
        eng::SceneObject& t = w.createTemplate("Slider");
        t.addComponent<eng::ui::RectTransform>(glm::vec2(trackWidth, 60));
        t.createChild("Marker");
        t.addComponent<MySlider>();
        eng::SceneObject& parent = w.create("Sliders");
        // The sliders' parent stands off the origin, so positions along a track are relative.
        parent.node().setLocalPosition({250, 40, 0});

        controller = &w.create("BodyShape").addComponent<BodyShapeController>();
        for (int i = 0; i < 9; ++i) {
            eng::SceneObject& bone = skeleton.createChild("Bone" + std::to_string(i));
            // The bones run downwards from 0.95 in steps of 0.2, so bone 8 stands at -0.65 and
            // each slider gets a height of its own.
            bone.node().setLocalPosition({0, 0.95f - 0.2f * i, 0});
            controller->skeleton[i] = &bone.node();
        }
        controller->slidersParent = &parent.node();
        controller->sliderTemplate = &t;
        controller->beginningTexture =
            std::make_shared<eng::Texture>(512, 512, eng::Color32{200, 120, 60, 255});
        Scene::get().current = SceneName::BodyShapeEditor;
        runner.frames(2);
    }
    // The shared slider state outlives the world, and a test may have pointed it at a local spy.
    // It is cleared here, before the runner member is destroyed, so that no pointer to a dead
    // object reaches the next test.
    ~BodyShapeTest() override {
        MySlider::Shared::get().current = nullptr;
        MySlider::Shared::get().sliderController = nullptr;
        hatchling::test::resetSession();
    }

    MySlider& slider(int i) {
        return *controller->slidersParent->child(i)->object().getComponent<MySlider>();
    }
    eng::Node& bone(int i) { return *controller->skeleton[i]; }
    // A drag of slider i to the place t (0 left end, 1 right end) along its track.
    void dragTo(int i, float t) {
        MySlider& s = slider(i);
        s.BeginDrag();
        // Turns t into the pointer's x: on a track of 400, t = 0.25 lies 100 to the left of the
        // centre. A t outside 0 to 1 gives a place beyond the track.
        s.Drag(s.positionX - s.halfWidth + t * s.size);
    }

    eng::HeadlessRunner runner;
    BodyShapeController* controller = nullptr;
};

TEST(MySliderRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float x, rounded;
    };
    for (const Case c : {Case{0.5f, 0},
                         {1.5f, 2},
                         {2.5f, 2},
                         {3.5f, 4},
                         {9.5f, 10},
                         {2.49f, 2},
                         {2.51f, 3},
                         {7, 7}})
        EXPECT_EQ(MySlider::RoundHalfEven(c.x), c.rounded) << c.x;
}

TEST_F(BodyShapeTest, SlidersAreMadeInBoneOrderAndStartCentred) {
    ASSERT_EQ(controller->slidersParent->childCount(), 9);
    for (int i = 0; i < 9; ++i) {
        MySlider& s = slider(i);
        EXPECT_FLOAT_EQ(s.node().localPosition().y, 1.2f * bone(i).position().y) << i;
        EXPECT_EQ(s.value, 1);
        EXPECT_EQ(s.size, trackWidth);
        EXPECT_EQ(s.marker.get(), s.node().child(0));
    }
    EXPECT_EQ(MySlider::Shared::get().sliderController, controller);
}

// The track has ten steps of 0.1, from 0.5 to 1.5. A place of 0.25 is step 2.5, which rounds to
// the even 2 and gives 0.7; 0.75 is step 7.5, which rounds to 8 and gives 1.3. Places beyond the
// track stop at its ends.
TEST_F(BodyShapeTest, DragSetsStepValueKnobAndBoneWidth) {
    struct Case {
        float t;      // along the track
        float value;  // the slider's
        // Equal to the value from 1 upwards, but below 1 the bone narrows half as fast: 0.7 gives
        // 0.85 and 0.5 gives 0.75.
        float width;  // the bone's scale x and z
    };
    const Case cases[] = {
        {0, 0.5f, 0.75f},
        {1, 1.5f, 1.5f},
        {0.5f, 1, 1},
        {-2, 0.5f, 0.75f},
        {3, 1.5f, 1.5f},
        {0.25f, 0.7f, 0.85f},
        {0.75f, 1.3f, 1.3f},
        {0.64f, 1.1f, 1.1f},
        {0.96f, 1.5f, 1.5f},
        {0.04f, 0.5f, 0.75f},
        // A pointer that is no place at all leaves the slider where it was.
        {std::numeric_limits<float>::quiet_NaN(), 1, 1},
        {std::numeric_limits<float>::infinity(), 1, 1},
    };
    for (const Case& c : cases) {
        dragTo(3, 0.5f);  // from the centre each time
        dragTo(3, c.t);
        MySlider& s = slider(3);
        EXPECT_FLOAT_EQ(s.value, c.value) << c.t;
        // The knob is placed relative to the middle of the track: a value of 0.7 puts it at -120.
        EXPECT_NEAR(s.marker->localPosition().x, (c.value - 1) * trackWidth, 1e-3f) << c.t;
        const glm::vec3 scale = bone(3).localScale();
        EXPECT_FLOAT_EQ(scale.x, c.width) << c.t;
        EXPECT_FLOAT_EQ(scale.y, 1) << c.t;
        EXPECT_FLOAT_EQ(scale.z, c.width) << c.t;
    }
    // Only the dragged slider's bone changed.
    for (int i = 0; i < 9; ++i)
        if (i != 3) {
            EXPECT_EQ(bone(i).localScale(), glm::vec3(1)) << i;
        }
}

TEST_F(BodyShapeTest, DraggingWithinOneStepTellsNothing) {
    // 0.7 is step 7. The moves to 0.66 and 0.74 still round to 7, so nothing is told; 0.76 rounds
    // to 8 and gives one update. The spy is put in after this first drag, which would otherwise be
    // counted.
    dragTo(5, 0.7f);
    SlideSpy spy;
    MySlider::Shared::get().sliderController = &spy;
    MySlider& s = slider(5);
    const float knob = s.marker->localPosition().x;
    for (float t : {0.66f, 0.7f, 0.74f})
        s.Drag(s.positionX - s.halfWidth + t * s.size);
    EXPECT_EQ(spy.updates, 0);
    EXPECT_EQ(s.marker->localPosition().x, knob);
    s.Drag(s.positionX - s.halfWidth + 0.76f * s.size);
    EXPECT_EQ(spy.updates, 1);
    // A step past either end is nothing too.
    dragTo(5, 1);
    // The drag to the end has itself told the spy something, so the step is compared with this
    // count and not with zero.
    const int before = spy.begins + spy.updates;
    s.Step(1);
    EXPECT_EQ(spy.begins + spy.updates, before);
}

TEST_F(BodyShapeTest, StepsMoveOneTenthAndStopAtTheEnds) {
    MySlider& s = slider(0);
    // Five steps reach 1.5 from 1, and the last two must be dropped, not saved up: three steps
    // back then give 1.2, where a hidden 1.7 would give 1.4.
    for (int i = 0; i < 7; ++i)
        s.Step(1);
    EXPECT_FLOAT_EQ(s.value, 1.5f);
    EXPECT_FLOAT_EQ(bone(0).localScale().x, 1.5f);
    for (int i = 0; i < 3; ++i)
        s.Step(-1);
    EXPECT_FLOAT_EQ(s.value, 1.2f);
    EXPECT_FLOAT_EQ(bone(0).localScale().x, 1.2f);
}

TEST_F(BodyShapeTest, RestoreDefaultCentresEverySliderAndBone) {
    // Odd sliders go to 0.5 and even ones to 1.4, so the return is tested from both sides of the
    // centre.
    for (int i = 0; i < 9; ++i)
        dragTo(i, i % 2 ? 0.0f : 0.9f);
    controller->RestoreDefault();
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(slider(i).value, 1) << i;
        EXPECT_EQ(slider(i).marker->localPosition().x, 0) << i;
        EXPECT_EQ(bone(i).localScale(), glm::vec3(1)) << i;
    }
}

TEST_F(BodyShapeTest, ApplyStoresShapeAndFoodAndOpensTheCreatureEditor) {
    struct Case {
        std::vector<std::string> presses;  // food buttons, by node name
        int foodType;
    };
    // The last button pressed decides, and no press at all counts as 0, the same as Meat.
    const Case cases[] = {
        {{}, 0}, {{"Plant"}, 1}, {{"Meat"}, 0}, {{"Plant", "Meat"}, 0}, {{"Meat", "Plant"}, 1}};
    Progress::get().id = 2;
    for (const Case& c : cases) {
        controller->nameOfFoodType.clear();
        for (const std::string& name : c.presses) {
            eng::SceneObject& button = runner.world().create(name);
            button.node().setPosition({7, -3, 0});
            controller->ChangeFoodType(button.node());
        }
        dragTo(4, 0);
        dragTo(8, 1);
        // The case before has already moved on to the creature editor; going back makes the check
        // below prove this case's change of scene.
        Scene::get().current = SceneName::BodyShapeEditor;
        controller->ApplyChanges();
        EXPECT_EQ(store->getInt("2ft"), c.foodType) << c.presses.size();
        EXPECT_EQ(Scene::get().current, SceneName::CreatureEditor);
    }
    // What is stored is the bone's width, not the slider's value: slider 4 at its left end has the
    // value 0.5 but saves 0.75.
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(store->getFloat("2bs" + std::to_string(i)),
                        i == 4 ? 0.75f : (i == 8 ? 1.5f : 1.0f))
            << i;
    EXPECT_FALSE(store->hasKey("2a"));  // the slot begins to exist only at the editor's finish
}

TEST_F(BodyShapeTest, TheFoodMarkerMovesOntoTheChosenButton) {
    eng::SceneObject& marker = runner.world().create("Chosen");
    controller->selectionOfFoodType = &marker.node();
    eng::SceneObject& plant = runner.world().create("Plant");
    plant.node().setPosition({120, -40, 0});
    controller->ChangeFoodType(plant.node());
    EXPECT_EQ(marker.node().position(), glm::vec3(120, -40, 0));
    EXPECT_EQ(controller->nameOfFoodType, "Plant");
}

TEST_F(BodyShapeTest, StartWritesTheBeginningSkinOverAnyOldOne) {
    // Slot 0's skin was written at start; a later start replaces an older file.
    auto first = eng::png::load(skin(0));
    ASSERT_TRUE(first.ok()) << first.message();
    EXPECT_EQ(first.value().width, 512);
    EXPECT_EQ(first.value().height, Info::textureHeight);
    EXPECT_EQ(first.value().rgba[0], 200);
    EXPECT_EQ(first.value().rgba[1], 120);

    Progress::get().id = 1;
    // These bytes are no PNG, so the load below can succeed only if the old contents were
    // replaced.
    ASSERT_TRUE(eng::files::writeWhole(skin(1), std::string("old")).ok());
    EXPECT_TRUE(controller->WriteBeginningTexture());
    auto second = eng::png::load(skin(1));
    ASSERT_TRUE(second.ok()) << second.message();
    EXPECT_EQ(second.value().rgba[2], 60);
}

TEST_F(BodyShapeTest, ASkinThatCannotBeWrittenIsReportedNotFatal) {
    Progress::get().id = 3;
    std::filesystem::create_directories(skin(3) + "/inside");  // a folder where the file goes
    EXPECT_FALSE(controller->WriteBeginningTexture());
    controller->ApplyChanges();  // the editor goes on regardless
    EXPECT_EQ(store->getInt("3ft"), 0);
}

}  // namespace

// Next on a full or failing disk, failing at each of its steps in turn: shape and food are
// stored together or not at all, and when not, the player is told.
TEST_F(BodyShapeTest, NextOnAFailingDiskStoresShapeAndFoodTogetherOrNotAtAllAndSaysSo) {
    namespace faults = eng::io_faults;
    // The faults go in first and the store is reopened after that, so the store under test is
    // opened with them in place.
    faults::installInSqlite();
    reopen();
    std::vector<std::string> told;
    controller->tell = [&told](const std::string& message) { told.push_back(message); };
    eng::SceneObject& plant = runner.world().create("Plant");
    Progress::get().id = 2;
    // Reads back the nine widths, cut to two decimals, and the food type as one line, so a mixture
    // of old and new values matches neither text below.
    auto stored = [this] {
        std::string shape;
        for (int i = 0; i < 9; ++i)
            shape += std::to_string(store->getFloat("2bs" + std::to_string(i))).substr(0, 4) + " ";
        return shape + "food " + std::to_string(store->getInt("2ft"));
    };
    // Puts a known old state in the store, makes the player's choices and applies them with the
    // fault set for step failAt. The old widths of 0.5 differ from every width the editor will
    // save, so a partial write shows. The fault is armed last, so the preparation is not hit by
    // it.
    auto next = [&](int failAt) {
        for (int i = 0; i < 9; ++i)
            ASSERT_TRUE(store->setFloat("2bs" + std::to_string(i), 0.5f).ok());
        ASSERT_TRUE(store->setInt("2ft", 0).ok());
        told.clear();
        controller->nameOfFoodType.clear();
        controller->ChangeFoodType(plant.node());
        dragTo(4, 0);
        Scene::get().current = SceneName::BodyShapeEditor;
        // Odd steps fail as a full disk and even ones as an input/output error.
        faults::arm(failAt, failAt % 2 ? ENOSPC : EIO);
        controller->ApplyChanges();
    };
    const std::string before = "0.50 0.50 0.50 0.50 0.50 0.50 0.50 0.50 0.50 food 0";
    const std::string after = "1.00 1.00 1.00 1.00 0.75 1.00 1.00 1.00 1.00 food 1";
    // With 0 nothing fails; disarm then gives the number of steps the run took, which sets the
    // range of the loop below.
    next(0);
    const int steps = faults::disarm();
    ASSERT_EQ(stored(), after);
    ASSERT_GT(steps, 0);
    for (int n = 1; n <= steps; ++n) {
        next(n);
        EXPECT_TRUE(faults::fired());
        faults::disarm();
        // Reopened after disarming, so the check reads what was really stored and is not itself
        // hit by the fault.
        reopen();
        const std::string now = stored();
        EXPECT_TRUE(now == before || now == after) << "step " << n << ": " << now;
        // A failing step may still leave the new state stored; that is accepted, and no message is
        // required then.
        if (now == before) {
            EXPECT_EQ(told.size(), 1u) << "step " << n;
        }
        EXPECT_EQ(Scene::get().current, SceneName::CreatureEditor);
    }
}
