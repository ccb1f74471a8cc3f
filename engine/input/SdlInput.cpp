// Translation of SDL events into the engine's input events.
#include <SDL2/SDL.h>

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/input/Input.hpp"
#include "engine/input/detail/SdlState.hpp"

namespace eng {
namespace {

// Letters, digits and function keys are mapped by their distance from the first of their run, so
// those runs in Key must stay unbroken and in order: SDLK_d is 3 past SDLK_a and gives Key::D.
// Codes without a match give Unknown, which the caller drops.
Key keyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    // Only the top row falls in this range; keypad digits have other SDL codes and end up as
    // Unknown.
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // Android's back key
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return Key::Unknown;
    }
}

// The names are the same five that button lines of an input script accept, so a new button has to
// be added in both places. Null means the button has no name here and its event is ignored.
const char* buttonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "A";
        case SDL_CONTROLLER_BUTTON_B:
            return "B";
        case SDL_CONTROLLER_BUTTON_X:
            return "X";
        case SDL_CONTROLLER_BUTTON_Y:
            return "Y";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "Back";
        default:
            return nullptr;
    }
}

// Unknown here means the button is not part of the d-pad, which tells the caller to try
// buttonFromSdl next.
Key arrowFromDpad(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::RightArrow;
        default:
            return Key::Unknown;
    }
}

// SDL counts left, middle, right as 1, 2, 3, while the engine has primary 0, secondary 1 and
// middle 2, so the order changes and a subtraction would not do. Side buttons give -1 and are
// dropped.
int mouseButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Sets the type alone; the other fields keep InputEvent's defaults, so each caller fills in just
// what its type uses.
InputEvent event(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    return e;
}

}  // namespace

// One SDL event may add no engine event, one, or several, so the old size marks where the new ones
// begin. An index is kept and not an iterator, because growing pending_ could invalidate it. While
// a recorder is set, the new events are also copied to live_.
void Input::handleSdlEvent(const SDL_Event& ev) {
    const size_t before = pending_.size();
    translateSdlEvent(ev);
    if (recorder_) live_.insert(live_.end(), pending_.begin() + long(before), pending_.end());
}

// Maps one SDL event to engine events and keeps in sdl_ what later events depend on: finger ids,
// the held mouse button, the raw stick and the open controllers. sdl_ must be set before this is
// called.
void Input::translateSdlEvent(const SDL_Event& ev) {
    using T = InputEvent::Type;
    Sdl& s = *sdl_;
    // Window coordinates to our pixels: y flipped, scaled when the drawable is larger (high DPI).
    const auto toScreen = [this](Uint32 windowId, float x, float y) {
        // The scale stays 1 when the window is unknown or reports no size, which also avoids a
        // division by zero. With an 800x600 window and a 1600x1200 screen, the point (100, 50)
        // becomes (200, 1200 - 100) = (200, 1100).
        float sx = 1, sy = 1;
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            if (ww > 0 && wh > 0) {
                sx = static_cast<float>(screenWidth_) / static_cast<float>(ww);
                sy = static_cast<float>(screenHeight_) / static_cast<float>(wh);
            }
        }
        return glm::vec2(x * sx, static_cast<float>(screenHeight_) - y * sy);
    };
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats the key down event while a key is held; skipping the repeats leaves one
            // KeyDown per press.
            if (ev.key.repeat) break;
            InputEvent e = event(ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp);
            e.key = keyFromSdl(ev.key.keysym.sym);
            if (e.key != Key::Unknown) queue(std::move(e));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events tell it better
            const int b = mouseButtonFromSdl(ev.button.button);
            if (b < 0) break;
            InputEvent e = event(ev.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp);
            e.id = b;
            e.position = toScreen(ev.button.windowID, static_cast<float>(ev.button.x),
                                  static_cast<float>(ev.button.y));
            // Only the primary button counts, because it stands for touch 0 and the finger
            // numbering below must leave that id free while it is held.
            if (b == 0) s.mouseHeld = ev.type == SDL_MOUSEBUTTONDOWN;
            queue(std::move(e));
            break;
        }
        case SDL_MOUSEMOTION: {
            // SDL makes mouse motion out of touches as well; taking it here would report one
            // finger twice.
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            InputEvent e = event(T::MouseMove);
            e.position = toScreen(ev.motion.windowID, static_cast<float>(ev.motion.x),
                                  static_cast<float>(ev.motion.y));
            queue(std::move(e));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With flipped (natural) scrolling SDL reports the amounts reversed. Multiplying by -1
            // undoes this, so a flipped y of 1 is queued as -1.
            const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputEvent e = event(T::Wheel);
            e.position = glm::vec2(ev.wheel.x, ev.wheel.y) * flip;
            queue(std::move(e));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto& f = ev.tfinger;
            auto it = s.fingers.find(f.fingerId);
            // An id is handed out on finger down alone, and the finger keeps it until it lifts,
            // however many others come and go.
            if (ev.type == SDL_FINGERDOWN && it == s.fingers.end()) {
                // The lowest id no finger (nor the held mouse, touch 0) uses, as phones number.
                int id = s.mouseHeld ? 1 : 0;
                // Starts over after each clash, because the map is not ordered by our ids and a
                // raised id may match a finger already passed. With 0 and 2 in use, the first pass
                // moves on to 1 and the second finds it free.
                for (bool taken = true; taken;) {
                    taken = false;
                    for (auto& [sdlId, ours] : s.fingers)
                        if (ours == id) taken = true;
                    if (taken) ++id;
                }
                it = s.fingers.emplace(f.fingerId, id).first;
            }
            // A motion or lift without an entry belongs to a finger forgotten earlier, for example
            // when focus was lost, and is dropped.
            if (it == s.fingers.end()) break;
            InputEvent e = event(ev.type == SDL_FINGERDOWN ? T::TouchDown
                                 : ev.type == SDL_FINGERUP ? T::TouchUp
                                                           : T::TouchMove);
            e.id = it->second;
            // Finger positions come as fractions of the window with y down, so they need the
            // screen size but no window lookup. On an 800x600 screen (0.25, 0.25) becomes (200,
            // 450).
            e.position = glm::vec2(f.x * static_cast<float>(screenWidth_),
                                   (1.0f - f.y) * static_cast<float>(screenHeight_));
            // Erased only after the id has been read, since this invalidates it. The id is then
            // free for the next finger.
            if (ev.type == SDL_FINGERUP) s.fingers.erase(it);
            queue(std::move(e));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            if (!SDL_IsGameController(ev.cdevice.which)) break;
            // In this event which is a device index, good only for opening. The removal event
            // carries an instance id instead.
            SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which);
            if (!c) {
                spdlog::warn("input: cannot open game controller: {}", SDL_GetError());
                break;
            }
            // Controllers are stored under the instance id, so the removal event can find them.
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (!s.controllers.emplace(id, c).second) {
                SDL_GameControllerClose(c);  // already open: opening again only added a reference
                break;
            }
            spdlog::info("input: game controller \"{}\"",
                         SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed");
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // A device that was never opened here, such as a plain joystick, has no entry and
            // needs no release events.
            auto it = s.controllers.find(ev.cdevice.which);
            if (it == s.controllers.end()) break;
            SDL_GameControllerClose(it->second);
            s.controllers.erase(it);
            // Whatever it held is let go, so no button or stick stays stuck.
            for (const char* name : {"A", "X", "Y", "B", "Back"}) {
                // Which buttons were down is not tracked here, so all five get a ButtonUp whether
                // or not they were held.
                InputEvent e = event(T::ButtonUp);
                e.name = name;
                queue(std::move(e));
            }
            // Motion events update one axis at a time, so a value left here would be mixed into
            // the next stick movement.
            s.rawStick = glm::vec2(0);
            for (const char* name : {"Horizontal", "Vertical"}) {
                InputEvent e = event(T::Axis);
                e.name = name;
                queue(std::move(e));
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // The d-pad is the arrow keys, so menus and editors step with it as with the keys.
            if (const Key arrow = arrowFromDpad(ev.cbutton.button); arrow != Key::Unknown) {
                // These are ordinary key events, so from here on a d-pad press cannot be told from
                // an arrow key.
                InputEvent k = event(ev.type == SDL_CONTROLLERBUTTONDOWN ? T::KeyDown : T::KeyUp);
                k.key = arrow;
                queue(std::move(k));
                break;
            }
            const char* name = buttonFromSdl(ev.cbutton.button);
            if (!name) break;
            InputEvent e = event(ev.type == SDL_CONTROLLERBUTTONDOWN ? T::ButtonDown : T::ButtonUp);
            e.name = name;
            queue(std::move(e));
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's range is -32768 to 32767, so full right is exactly 1 and full left comes out a
            // hair beyond -1 before shaping.
            const float v = static_cast<float>(ev.caxis.value) / 32767.0f;
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                s.rawStick.x = v;
            else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                s.rawStick.y = -v;  // SDL's y grows downwards
            else
                break;
            // SDL reports one axis per event, so rawStick supplies the other and the stick is
            // shaped as a whole. Both results are queued even though one axis moved, as shaping
            // works on the pair.
            const glm::vec2 shaped = shapeStick(s.rawStick);
            InputEvent h = event(T::Axis);
            h.name = "Horizontal";
            h.value = shaped.x;
            InputEvent vert = event(T::Axis);
            vert.name = "Vertical";
            vert.value = shaped.y;
            queue(std::move(h));
            queue(std::move(vert));
            break;
        }
        case SDL_DROPFILE: {
            // SDL hands the path over; it is ours to free.
            if (ev.drop.file) {
                InputEvent e = event(T::FileDrop);
                // The name must be taken before SDL_free, as the path is gone after it.
                e.name = ev.drop.file;
                SDL_free(ev.drop.file);
                queue(std::move(e));
            }
            break;
        }
        case SDL_WINDOWEVENT: {
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The finger, mouse and stick state is forgotten along with the release, because
                // lifts that happen while another window has focus may never arrive. A finger
                // still down gets no more events until it touches anew. Controllers stay open.
                s.fingers.clear();
                s.mouseHeld = false;
                s.rawStick = glm::vec2(0);
                queue(event(T::ReleaseAll));
                break;
            }
            // SIZE_CHANGED comes for every change of size, including those the program makes
            // itself, while SDL's RESIZED event leaves those out.
            if (ev.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) break;
            // The event gives the size in window coordinates, which serves as a fallback. Where
            // the drawable size is known it wins, so an 800x600 window on a display with double
            // density gives 1600x1200.
            int w = ev.window.data1, h = ev.window.data2;
            if (SDL_Window* win = SDL_GetWindowFromID(ev.window.windowID)) {
                int dw = 0, dh = 0;
                SDL_GL_GetDrawableSize(win, &dw, &dh);
                if (dw > 0 && dh > 0) w = dw, h = dh;
            }
            // At once, so that positions of the events that follow are scaled to the new size.
            setScreenSize(w, h);
            break;
        }
        default:
            break;
    }
}

}  // namespace eng
