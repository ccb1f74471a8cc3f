// Feeds hand-made SDL events to Input, without opening any SDL subsystem.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"

using namespace eng;

namespace {

// Zeroing the event first keeps unset fields from holding stray values. A nonzero repeat marks a
// key press that the system generated while the key was held.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// Coordinates are window pixels counted from the top left, as SDL gives them. Passing
// SDL_TOUCH_MOUSEID as which marks the event as one SDL made from a touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, with y growing downwards.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Pad buttons going down (or up, by type) in one frame.
void padButtons(Input& in, Uint32 type, std::initializer_list<SDL_GameControllerButton> buttons) {
    // One event is reused for all the buttons, with only the button field changing. The closing
    // advance() is what lets the caller query the result as a single frame.
    SDL_Event e{};
    e.type = type;
    for (SDL_GameControllerButton b : buttons) {
        e.cbutton.button = static_cast<Uint8>(b);
        in.handleSdlEvent(e);
    }
    in.advance();
}

// Raw axis values run from -32768 to 32767, and a negative y means up.
SDL_Event stick(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

}  // namespace

TEST(SdlTranslation, KeysIgnoreRepeatsAndMapBackToEscape) {
    Input in;
    in.handleSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_q));
    in.handleSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_F11));
    in.advance();
    EXPECT_TRUE(in.getKeyDown(Key::Q));
    EXPECT_TRUE(in.getKeyDown(Key::F11));
    in.handleSdlEvent(keyEvent(SDL_KEYUP, SDLK_q));
    // Were this repeat taken as a press, Q would be held again after its release in the same
    // frame, and the getKey() check below would fail.
    in.handleSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_q, 1));  // auto-repeat after release: ignored
    in.handleSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    in.advance();
    EXPECT_FALSE(in.getKey(Key::Q));
    EXPECT_TRUE(in.getKeyDown(Key::Escape));
}

TEST(SdlTranslation, MousePositionsAreFlippedToBottomLeft) {
    Input in;
    // The flip needs the screen height, so the size is set before any event: y = 30 from the top
    // becomes 480 - 30 = 450 from the bottom.
    in.setScreenSize(640, 480);
    in.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 30));
    // SDL's copy of a finger as a mouse: the finger events carry it.
    in.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1, SDL_TOUCH_MOUSEID));
    in.advance();
    EXPECT_EQ(in.pointerPosition(), glm::vec2(10, 450));
    // The left button also acts as a touch, so exactly one is expected; the event marked as a
    // touch copy must add neither a second touch nor a right button press.
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).position, glm::vec2(10, 450));
    EXPECT_FALSE(in.getMouseButton(1));
}

TEST(SdlTranslation, FingersGetSmallIdsAndScreenPixels) {
    Input in;
    in.setScreenSize(1000, 500);
    // SDL's ids can be any number, so 9001 and 42 become 0 and 1 in order of arrival. The first
    // position works out as 0.25 * 1000 = 250 and (1 - 0.2) * 500 = 400.
    in.handleSdlEvent(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.2f));
    in.handleSdlEvent(finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    in.advance();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).fingerId, 0);
    EXPECT_EQ(in.touch(0).position, glm::vec2(250, 400));
    EXPECT_EQ(in.touch(1).fingerId, 1);
    in.handleSdlEvent(finger(SDL_FINGERUP, 9001, 0.25f, 0.2f));
    in.advance();
    in.handleSdlEvent(finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));  // reuses the freed id 0
    in.advance();
    ASSERT_EQ(in.touchCount(), 2);
    // List position and finger id are separate things: the older finger moves to the front and
    // keeps id 1, while the new one comes after it with the reused id 0.
    EXPECT_EQ(in.touch(0).fingerId, 1);
    EXPECT_EQ(in.touch(1).fingerId, 0);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
}

TEST(SdlTranslation, LeftStickIsShapedAndUpIsPositive) {
    Input in;
    in.handleSdlEvent(stick(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    in.handleSdlEvent(stick(SDL_CONTROLLER_AXIS_LEFTY, -32767));  // pushed away from the player
    in.advance();
    // Both axes are at full tilt, but the pair is limited to length 1, so each part is 1/√2, about
    // 0.7071.
    EXPECT_NEAR(in.getAxis("Horizontal"), 0.7071f, 1e-3f);
    EXPECT_NEAR(in.getAxis("Vertical"), 0.7071f, 1e-3f);
    // 3000 of 32767 is about 0.09 of full travel, and it must read as exactly 0, not merely as
    // something small.
    in.handleSdlEvent(stick(SDL_CONTROLLER_AXIS_LEFTX, 3000));  // drift inside the dead zone
    in.handleSdlEvent(stick(SDL_CONTROLLER_AXIS_LEFTY, 0));
    in.handleSdlEvent(stick(SDL_CONTROLLER_AXIS_RIGHTX, 32767));  // not a steering stick
    in.advance();
    EXPECT_EQ(in.getAxis("Horizontal"), 0);
    EXPECT_EQ(in.getAxis("Vertical"), 0);
}

TEST(SdlTranslation, ControllerButtons) {
    Input in;
    // The Back button arrives as the Escape key, just as SDLK_AC_BACK does from the keyboard.
    padButtons(in, SDL_CONTROLLERBUTTONDOWN, {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_BACK});
    EXPECT_TRUE(in.getButtonDown("Y"));
    EXPECT_TRUE(in.getKeyDown(Key::Escape));
}

TEST(SdlTranslation, TheDpadIsTheArrows) {
    Input in;
    padButtons(in, SDL_CONTROLLERBUTTONDOWN,
               {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_LEFT});
    EXPECT_TRUE(in.getKeyDown(Key::UpArrow));
    EXPECT_TRUE(in.getKeyDown(Key::LeftArrow));
    EXPECT_FALSE(in.getKeyDown(Key::DownArrow));
    padButtons(in, SDL_CONTROLLERBUTTONUP, {SDL_CONTROLLER_BUTTON_DPAD_LEFT});
    EXPECT_TRUE(in.getKeyUp(Key::LeftArrow));
    // Only left was released, so up must still be held a frame after its press.
    EXPECT_TRUE(in.getKey(Key::UpArrow));
}

TEST(SdlTranslation, LosingFocusLetsGoOfEverything) {
    Input in;
    in.handleSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    in.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5));
    in.handleSdlEvent(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    in.handleSdlEvent(stick(SDL_CONTROLLER_AXIS_LEFTY, 32767));
    in.advance();
    // A second frame makes these inputs held rather than newly pressed. The two touches are the
    // left mouse button and the finger.
    in.advance();
    ASSERT_EQ(in.touchCount(), 2);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // This one event must stand in for every release, as no key, button, finger or stick event
    // follows it.
    in.handleSdlEvent(focus);
    in.advance();
    EXPECT_TRUE(in.getKeyUp(Key::LeftArrow));
    EXPECT_TRUE(in.getMouseButtonUp(0));
    EXPECT_EQ(in.getAxis("Horizontal"), 0);
    EXPECT_EQ(in.getAxis("Vertical"), 0);
    ASSERT_EQ(in.touchCount(), 2);
    // The touches end as Canceled, not Ended, so losing focus can be told from a finger being
    // lifted. They stay listed for this one frame and are gone after the next advance().
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Canceled);
    in.advance();
    EXPECT_EQ(in.touchCount(), 0);
    // The finger's later lift finds nothing to end, and a new touch starts cleanly.
    in.handleSdlEvent(finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    in.handleSdlEvent(finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
    in.advance();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).fingerId, 0);
}

// SDL hands a dropped file's path over (allocated with SDL_malloc, ours to free).
TEST(SdlTranslation, ADroppedFileBecomesItsPath) {
    Input in;
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    const char path[] = "/tmp/a card.png";
    // Because path is an array, sizeof gives 16 bytes: 15 characters and the terminator. The copy
    // is not touched here again once the event has been handled.
    e.drop.file = static_cast<char*>(SDL_malloc(sizeof path));
    std::memcpy(e.drop.file, path, sizeof path);
    in.handleSdlEvent(e);
    in.advance();
    EXPECT_EQ(in.droppedFiles(), std::vector<std::string>{"/tmp/a card.png"});
}
