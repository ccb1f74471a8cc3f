#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/System.hpp"
#include "engine/input/InputBackend.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/Key.hpp"

union SDL_Event;

namespace eng {

class InputRecorder;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the held primary mouse button) on the screen. position is in screen pixels with
// the origin at the bottom-left corner and y upwards; (screenWidth, screenHeight) is top-right.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The game's view of touches, pointer, keys, axes and buttons, fixed for the length of a frame.
//
// beginFrame advances the phases of what the previous frame saw (a touch that began is now
// Stationary or Moved, an ended or cancelled touch is gone, "down"/"up" flags clear), then takes
// the queued events: those handed in by handleSdlEvent / queue since the last frame and those of
// the attached backend. A touch that begins and ends within one frame is seen as Began in that
// frame and Ended in the next, so no press is lost.
//
// The mouse is touch 0 while its primary button is held, and it is always the pointer.
// Axes "Horizontal" and "Vertical" lie in [-1, 1]: the arrows and WASD give -1/0/1 (opposite keys
// cancel); otherwise the game controller's left stick, with a radial dead zone, rescaled so
// that its edge is 0, and clamped to length 1. Vertical is positive upwards. No smoothing.
// Buttons "A", "X", "Y", "B" come from the game controller's buttons of those names and from the
// keys K, J, I, L (the pad's diamond: A bottom, X left, Y top, B right). The controller's back
// button (and Android's back key) also counts as the Escape key, and its d-pad as the arrows.
class Input : public System {
public:
    static constexpr float stickDeadZone = 0.2f;
    static constexpr int mouseButtons = 3;

    Input();
    ~Input() override;

    // The left stick's raw position (each axis -1..1, y up) with the radial dead zone applied,
    // rescaled so the dead zone's edge is 0 and clamped to length 1.
    static glm::vec2 shapeStick(glm::vec2 raw);

    void beginFrame(World& world) override;
    // Advances one frame without a world (tests, tools).
    void advance();

    // --- touches, in order of their first contact
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }

    // --- pointer (mouse)
    glm::vec2 pointerPosition() const { return pointer_; }
    bool getMouseButtonDown(int button) const;  // pressed in this frame
    bool getMouseButton(int button) const;      // held
    bool getMouseButtonUp(int button) const;    // released in this frame
    glm::vec2 scrollDelta() const { return scroll_; }

    // --- files dropped on the window in this frame, in order (paths as the system gave them)
    const std::vector<std::string>& droppedFiles() const { return dropped_; }

    // --- keys
    bool getKeyDown(Key key) const;
    bool getKey(Key key) const;
    bool getKeyUp(Key key) const;
    bool anyKeyDown() const;

    // --- named axes and buttons; unknown names give 0 / false
    float getAxis(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButton(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;

    // --- screen, in pixels
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);

    // --- feeding
    // Queues one event for the next frame.
    void queue(InputEvent event);
    // Translates one SDL event (keys, mouse, fingers, game controllers, window size) into queued
    // events; opens and closes game controllers as they come and go. When the window loses the
    // focus everything held is let go (the releases would never arrive). Others are ignored.
    // Controllers are announced only once SDL_INIT_GAMECONTROLLER is initialised.
    void handleSdlEvent(const SDL_Event& event);
    // A backend asked every frame in addition to the queued events; nullptr for none.
    void setBackend(std::unique_ptr<InputBackend> backend);
    InputBackend* backend() const { return backend_.get(); }
    // The time step the backend holds for the frame about to begin (a recorded session).
    std::optional<float> scriptedTimeStep() const;
    // Hands every frame's outside input (the SDL events and the backend's) to recorder, not
    // what the program queues itself; nullptr stops. The recorder outlives its use here.
    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    // Frames since construction (beginFrame / advance calls).
    uint64_t frame() const { return frame_; }

private:
    struct Flags {
        bool held = false, down = false, up = false;
    };
    struct Sdl;  // SDL-side state: open controllers, finger ids, window scale

    void translateSdlEvent(const SDL_Event& event);
    void advancePhases();
    void apply(const InputEvent& e, std::vector<InputEvent>& later, std::vector<int>& deferred);
    void applyTouch(const InputEvent& e, std::vector<InputEvent>& later,
                    std::vector<int>& deferred);
    void releaseAll(std::vector<InputEvent>& later, std::vector<int>& deferred);
    void setButton(std::string_view name, bool down);
    Touch* findTouch(int id);
    int buttonIndex(std::string_view name) const;
    static void setFlag(Flags& f, bool down);

    std::vector<Touch> touches_;
    std::vector<InputEvent> pending_;
    std::vector<InputEvent> live_;  // this frame's SDL events, for the recorder
    InputRecorder* recorder_ = nullptr;
    std::unique_ptr<InputBackend> backend_;
    uint64_t backendFrame_ = 0;
    uint64_t frame_ = 0;
    glm::vec2 pointer_{0};
    glm::vec2 scroll_{0};
    std::vector<std::string> dropped_;
    std::array<Flags, mouseButtons> mouse_{};
    std::array<Flags, static_cast<size_t>(Key::Count)> keys_{};
    std::array<Flags, 5> buttons_{};  // A, X, Y, B, Back from the controller or a script
    glm::vec2 stick_{0};              // raw left stick, y up
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    std::unique_ptr<Sdl> sdl_;
};

// The current world's Input. The App (and a HeadlessRunner with every system) adds it at
// start-up; without a world or without one, std::logic_error. Nothing is added late.
Input& input();

}  // namespace eng
