/*
 * Builds the controls for a given control type, feeds them keys, stick, controller buttons and
 * fingers, and then reads what reached the player. An event is queued first and takes effect in
 * the frame that follows, so the tests alternate between input and frames. Three results are
 * watched: the player's current direction, a counter of move calls, and how often each test
 * ability has begun. The keyboard scheme is the exception: it is created by hand and updated
 * directly, without running a frame.
 */
#include <string>
#include <vector>

#include "content/controls/AbilityIcons.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "menu/AbilityButtons.hpp"
#include "menu/Keyboard.hpp"
#include "menu/TouchPoint.hpp"
#include "menu/TouchScreen.hpp"
#include "tests/menu/ControlsFixture.hpp"
#include "tests/support/InputSteps.hpp"

namespace {

// Falls back to "(none)" when the image or its sprite is missing, so a failed comparison prints a
// readable name instead of following a null pointer.
std::string spriteName(const eng::Node& button) {
    auto* image = button.object().getComponent<eng::ui::Image>();
    return image && image->sprite ? image->sprite->name : "(none)";
}

// --- which scheme steers

struct SchemeCase {
    int controlType;
    bool touchScreen;  // else TouchPoint
};

class Scheme : public ControlsTest, public ::testing::WithParamInterface<SchemeCase> {};

// Exactly one scheme is left, an unknown control type falling back to tap-to-move; the keys
// and the stick steer in it, and the player moves once a frame.
TEST_P(Scheme, OneSchemeSteersWithTheKeysTooAndMovesThePlayerOnceAFrame) {
    const SchemeCase c = GetParam();
    build(c.controlType);
    frames(1);
    EXPECT_EQ(hud.touchScreen.get() != nullptr, c.touchScreen);
    EXPECT_EQ(hud.touchPoint.get() != nullptr, !c.touchScreen);
    EXPECT_EQ(hud.keyboard.get(), nullptr);
    // No input has arrived yet, so the scheme calls move even when there is nowhere to go. Two
    // schemes left running would make this 2.
    EXPECT_EQ(counter->moves, 1);

    axis("Horizontal", 1);
    axis("Vertical", 1);
    frames(5);
    EXPECT_EQ(counter->moves, 6);
    // Both axes at 1 give (1, 1), whose length is about 1.414; it is cut to length 1, so each
    // component becomes 0.7071. Diagonal walking is therefore no faster than straight walking.
    EXPECT_NEAR(glm::distance(player->currentDirection, glm::vec2(0.70710678f)), 0, 1e-5);
    axis("Vertical", 0);
    axis("Horizontal", -0.5f);  // a half-tilted stick walks slower
    frames(1);
    EXPECT_NEAR(glm::distance(player->currentDirection, glm::vec2(-0.5f, 0)), 0, 1e-5);

    // A steering finger wins over the keys in its frame.
    const glm::vec2 finger = c.touchScreen ? glm::vec2(-500, 0) : glm::vec2(0, -300);
    // The landing point suits the scheme: left of the centre for the pad, below the centre for
    // tap-to-move. The later drag of 240 down then means straight down in both, whether measured
    // from the landing point or from the screen centre.
    down(0, finger);
    frames(1);
    move(0, finger + glm::vec2(0, -240));
    frames(1);
    // The stick is still held at -0.5 to the left, so a direction with no sideways part shows that
    // the finger replaced the keys and was not added to them.
    EXPECT_NEAR(glm::distance(player->currentDirection, glm::vec2(0, -1)), 0, 1e-4);
    // Six calls so far, then one each for the stick, landing and drag frames: 6 + 3 = 9. A finger
    // and a held stick in the same frame still make one call.
    EXPECT_EQ(counter->moves, 9);
}

INSTANTIATE_TEST_SUITE_P(Controls, Scheme,
                         ::testing::Values(SchemeCase{0, true}, SchemeCase{1, false},
                                           SchemeCase{2, false}, SchemeCase{9, false},
                                           SchemeCase{-1, false}),
                         [](const ::testing::TestParamInfo<SchemeCase>& info) {
                             // GoogleTest does not accept a minus sign in a test name, so -1
                             // becomes "ControlTypeMinus1".
                             const int t = info.param.controlType;
                             return "ControlType" +
                                    (t < 0 ? "Minus" + std::to_string(-t) : std::to_string(t));
                         });

// --- the ability buttons

class Buttons : public ControlsTest, public ::testing::WithParamInterface<int> {};

TEST_P(Buttons, OnlyTheCreaturesAbilitiesKeepAButtonWithTheirPicture) {
    build(GetParam(), {"Sonar", "NoSuchAbility"});
    // Taken before the first frame, to be compared with the face the button shows after it.
    const eng::SpritePtr plain =
        hud.buttonsParent->child(1)->object().getComponent<eng::ui::Image>()->sprite;
    frames(1);
    ASSERT_EQ(hud.buttonsParent->childCount(), 2);
    EXPECT_EQ(spriteName(*hud.buttonsParent->child(0)), "Sonar");
    // Without a picture of its own the button keeps its plain face.
    EXPECT_EQ(hud.buttonsParent->child(1)->object().getComponent<eng::ui::Image>()->sprite, plain);
    // Without this, the comparison above would also pass if both sprites were null.
    EXPECT_NE(plain, nullptr);
}

// Type 0 leaves the touch pad and type 1 tap-to-move, so the buttons are checked under both
// schemes.
INSTANTIATE_TEST_SUITE_P(Controls, Buttons, ::testing::Values(0, 1));

TEST_F(ControlsTest, EveryAbilityHasAPictureNamedLikeIt) {
    build(0);
    for (std::string_view name : content::AbilityIcons::names()) {
        eng::SpritePtr s = hud.touchScreen->GetSprite(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->name, name);
    }
    // Keeps the loop above from passing on an empty or shortened list.
    EXPECT_EQ(content::AbilityIcons::names().size(), 10u);
    EXPECT_EQ(hud.touchScreen->GetSprite("Unknown"), nullptr);
}

struct KeyCase {
    const char* name;
    eng::Key key;  // Unknown: a controller button instead
    const char* button;
    // Serves as both the button's place among its siblings and the ability's place in the
    // fixture's list.
    int index;
};

class AbilityKeys : public ControlsTest, public ::testing::WithParamInterface<KeyCase> {};

// A key presses its button: the button looks pressed while the key is held and its ability
// starts once, however long the key is held.
TEST_P(AbilityKeys, PressTheirButtonOnce) {
    const KeyCase c = GetParam();
    build(1);
    frames(1);
    auto press = [&](bool pressed) {
        if (c.key != eng::Key::Unknown)
            key(c.key, pressed);
        else
            padButton(c.button, pressed);
    };
    press(true);
    // Held for four frames: an ability started once per frame would show 4 begins here, not 1.
    frames(4);
    auto* button = hud.buttonsParent->child(c.index)->object().getComponent<eng::ui::Button>();
    EXPECT_TRUE(button->isPressed());
    // Goes through all four abilities, so a key that also set off a neighbour's would fail.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(abilities[i]->begins, i == c.index ? 1 : 0) << "ability " << i;
    press(false);
    frames(1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(abilities[c.index]->begins, 1);
}

INSTANTIATE_TEST_SUITE_P(Controls, AbilityKeys,
                         ::testing::Values(KeyCase{"Key1", eng::Key::Alpha1, "", 0},
                                           KeyCase{"Key2", eng::Key::Alpha2, "", 1},
                                           KeyCase{"Key3", eng::Key::Alpha3, "", 2},
                                           KeyCase{"Key4", eng::Key::Alpha4, "", 3},
                                           KeyCase{"PadA", eng::Key::Unknown, "A", 0},
                                           KeyCase{"PadX", eng::Key::Unknown, "X", 1},
                                           KeyCase{"PadY", eng::Key::Unknown, "Y", 2},
                                           KeyCase{"PadB", eng::Key::Unknown, "B", 3}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ControlsTest, AbilityButtonsDoNothingWhilePausedOverOrWithoutTheirSlot) {
    build(0, {"Running", "Jumping"});
    frames(1);
    key(eng::Key::Alpha3, true);  // no third button
    frames(1);
    key(eng::Key::Alpha3, false);
    // The flag goes up before the press and comes down only after the frame, so the frame that
    // handles the press sees it. The game-over part below keeps the same order.
    Info::get().pause = true;
    key(eng::Key::Alpha1, true);
    frames(1);
    key(eng::Key::Alpha1, false);
    Info::get().pause = false;
    Info::get().gameOver = true;
    key(eng::Key::Alpha2, true);
    frames(1);
    key(eng::Key::Alpha2, false);
    Info::get().gameOver = false;
    // One more frame with both flags clear: a blocked press must not be saved up and start its
    // ability later.
    frames(1);
    EXPECT_EQ(abilities[0]->begins, 0);
    EXPECT_EQ(abilities[1]->begins, 0);
    // The player gone, a press is ignored.
    world().destroy(player->object());
    frames(1);
    key(eng::Key::Alpha1, true);
    // Nothing is compared afterwards; the test passes if this frame gets through without the
    // player.
    frames(1);
}

// --- the keyboard scheme, which leaves before the first frame but keeps its rules

TEST_F(ControlsTest, KeyboardStepSteersByTheAxesAndTriggersBySlotUnlessPaused) {
    build(1);
    eng::SceneObject& o = world().create("Keys");
    Keyboard& keyboard = o.addComponent<Keyboard>();
    keyboard.player = player;
    axis("Horizontal", -1);
    axis("Vertical", 1);
    key(eng::Key::Q, true);
    key(eng::Key::Alpha2, true);
    padButton("B", true);
    // Applies the queued events without running a frame. The tap-to-move scheme built above
    // therefore does not move the player too, and the counter holds only the keyboard's own call.
    input().advance();
    keyboard.update();
    EXPECT_EQ(counter->moves, 1);
    EXPECT_NEAR(glm::distance(player->currentDirection, glm::vec2(-0.70710678f, 0.70710678f)), 0,
                1e-5);
    // Q starts slot 0, the 2 key slot 1 and the controller's B slot 3. Slot 2 stays untouched
    // until E is pressed below.
    EXPECT_EQ(abilities[0]->begins, 1);
    EXPECT_EQ(abilities[1]->begins, 1);
    EXPECT_EQ(abilities[2]->begins, 0);
    EXPECT_EQ(abilities[3]->begins, 1);
    key(eng::Key::E, true);
    input().advance();
    Info::get().pause = true;
    keyboard.update();
    // The axes are still held, so the unchanged count shows that pausing skips the move call
    // itself, not only the abilities.
    EXPECT_EQ(counter->moves, 1);
    EXPECT_EQ(abilities[2]->begins, 0);
}

// --- tap-to-move

TEST_F(ControlsTest, TapToMoveHeadsForTheFingerButStopsOnAButton) {
    build(1);
    frames(1);
    down(0, {0, 300});
    frames(1);
    // The finger is 300 above the centre, yet the direction has length 1: distance does not change
    // the speed here, unlike on the pad.
    EXPECT_NEAR(glm::distance(player->currentDirection, glm::vec2(0, 1)), 0, 1e-5);
    up(0, {0, 300});
    frames(2);
    EXPECT_EQ(player->currentDirection, glm::vec2(0));

    // A tap on an ability button: the creature stands for that frame, the ability starts.
    const glm::vec2 b = buttonCentre(3);
    down(1, b);
    frames(1);
    // The finger is down away from the centre and would steer there if it were not on a button.
    EXPECT_EQ(player->currentDirection, glm::vec2(0));
    up(1, b);
    frames(1);
    EXPECT_EQ(player->currentDirection, glm::vec2(0));
    EXPECT_EQ(abilities[3]->begins, 1);
}

TEST_F(ControlsTest, TapToMoveKeepsTheScreenCentreItTookAtStart) {
    build(1);
    frames(1);
    // In pixels, half of 1280 by 720.
    EXPECT_EQ(hud.touchPoint->halfOfScreen, glm::vec3(640, 360, 0));
    input().queue(hatchling::test::screenSizeEvent(2000, 720));
    frames(1);
    // Makes sure the new size has arrived; otherwise the unchanged centre below would prove
    // nothing.
    ASSERT_EQ(input().screenWidth(), 2000);
    EXPECT_EQ(hud.touchPoint->halfOfScreen, glm::vec3(640, 360, 0));
    // Right of the old centre, left of the new one's.
    input().queue(hatchling::test::pointerEvent(eng::InputEvent::Type::TouchDown, {800, 360}));
    frames(1);
    // 800 is 160 to the right of the kept centre at 640, but 200 to the left of 1000, the middle
    // of the new width. Measured from the new one, the direction would be (-1, 0).
    EXPECT_NEAR(glm::distance(player->currentDirection, glm::vec2(1, 0)), 0, 1e-5);
}

}  // namespace
