/*
 * Turns a stream of input events into state that holds still for a whole frame. Each advance first
 * ages what the last frame left, then gathers the queued and backend events, shows the outside
 * ones to the recorder and applies them in order. Contacts, and the primary mouse button acting as
 * one, go through applyTouch, which may push an event back into the queue so that the game sees
 * every phase. The query methods only read the resulting flags, and input() finds the instance
 * belonging to the running world.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/World.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/detail/SdlState.hpp"

namespace eng {
namespace {

// The position in this list is the index into buttons_, and for the first four also into
// buttonKeys. Back must stay at backButton; reordering means changing all of them together.
constexpr std::string_view buttonNames[] = {"A", "X", "Y", "B", "Back"};
constexpr int backButton = 4;
// The keys that stand in for the pad's buttons A, X, Y, B (its diamond on the right hand).
constexpr Key buttonKeys[] = {Key::K, Key::J, Key::I, Key::L};

bool isEnd(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

Input::Input() : sdl_(std::make_unique<Sdl>()) {}
// Defined here, where Sdl is a complete type, because the unique_ptr needs that to delete it.
Input::~Input() = default;

// Scales the length and keeps the direction: (0.6, 0) becomes (0.6 - 0.2) / 0.8 = 0.5 along x,
// while the corner (1, 1) comes out at length 1, about (0.71, 0.71).
glm::vec2 Input::shapeStick(glm::vec2 raw) {
    raw = glm::clamp(raw, glm::vec2(-1), glm::vec2(1));
    const float length = glm::length(raw);
    // Written as a negation so that a NaN length also gives zero. It also keeps a zero length away
    // from the division below.
    if (!(length > stickDeadZone)) return glm::vec2(0);
    const float scaled = std::min(1.0f, (length - stickDeadZone) / (1.0f - stickDeadZone));
    return raw / length * scaled;
}

void Input::beginFrame(World&) {
    advance();
}

void Input::advance() {
    ++frame_;
    // Must come before any event is applied, or the new down and up flags would be cleared before
    // the game saw them.
    advancePhases();
    std::vector<InputEvent> events;
    // Emptying pending_ first keeps anything queued during this pass apart from the events being
    // applied.
    events.swap(pending_);
    // Marks where the backend's events start: those before it came from the queue, and the
    // recorder takes only those after it, together with live_.
    const size_t queued = events.size();
    if (backend_) backend_->poll(backendFrame_++, events);
    if (recorder_) {
        std::vector<InputEvent> outside;
        outside.swap(live_);
        outside.insert(outside.end(), events.begin() + long(queued), events.end());
        // The screen size is the one in force before this frame's events are applied, so a resize
        // among them reaches the recorder with the next frame.
        recorder_->frame({screenWidth_, screenHeight_}, outside);
    }
    std::vector<InputEvent> later;
    std::vector<int> deferred;  // touches whose remaining events wait for the next frame
    for (const InputEvent& e : events)
        apply(e, later, deferred);
    // Events queued while applying (none today) stay behind the deferred ones.
    later.insert(later.end(), pending_.begin(), pending_.end());
    pending_.swap(later);
}

void Input::advancePhases() {
    // The index moves on only when a touch is kept, since erasing shifts the next one into its
    // place. Erasing also preserves the order of first contact.
    for (size_t i = 0; i < touches_.size();) {
        if (isEnd(touches_[i].phase)) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        touches_[i].phase = TouchPhase::Stationary;
        touches_[i].deltaPosition = glm::vec2(0);
        ++i;
    }
    // Only the edges are cleared; held lasts until a release arrives.
    for (auto& f : mouse_)
        f.down = f.up = false;
    for (auto& f : keys_)
        f.down = f.up = false;
    for (auto& f : buttons_)
        f.down = f.up = false;
    scroll_ = glm::vec2(0);
    dropped_.clear();
}

// Only a change of state sets an edge, so repeated key-down events for a held key report one
// press. A press and release within one frame leave both down and up set with held false.
void Input::setFlag(Flags& f, bool down) {
    if (down && !f.held) {
        f.held = true;
        f.down = true;
    } else if (!down && f.held) {
        f.held = false;
        f.up = true;
    }
}

Touch* Input::findTouch(int id) {
    for (auto& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void Input::applyTouch(const InputEvent& e, std::vector<InputEvent>& later,
                       std::vector<int>& deferred) {
    using T = InputEvent::Type;
    // Once one event of a finger waits, its later ones must wait too, or a move or new press could
    // overtake the postponed release.
    if (contains(deferred, e.id)) {
        later.push_back(e);
        return;
    }
    Touch* t = findTouch(e.id);
    const auto defer = [&] {
        deferred.push_back(e.id);
        later.push_back(e);
    };
    switch (e.type) {
        case T::TouchDown:
            if (!t) {
                touches_.push_back(Touch{e.id, e.position, glm::vec2(0), TouchPhase::Began});
            } else if (isEnd(t->phase)) {
                defer();  // lifted and put down again: the new contact begins next frame
            } else {
                // A second press without a release between is treated as a move of the same
                // contact.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            break;
        case T::TouchMove:
            // Moves for an unknown or finished contact are dropped, so a move never starts a
            // touch.
            if (!t || isEnd(t->phase)) break;
            if (t->phase == TouchPhase::Began) {
                t->position = e.position;  // Began wins for this frame; the contact is here now
            } else if (e.position != t->position) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Moved;
            }
            break;
        case T::TouchUp:
        case T::TouchCancel:
            if (!t || isEnd(t->phase)) break;
            if (t->phase == TouchPhase::Began) {
                // A tap whose press and release arrive together is Began now, Ended in the next
                // frame and gone in the one after.
                defer();  // keep the press visible for one frame
                break;
            }
            if (e.type == T::TouchUp) {
                // The finger may lift away from its last reported place, so the final stretch is
                // counted. A cancel carries no position and leaves the touch where it was.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            }
            t->phase = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            break;
        default:
            break;
    }
}

void Input::apply(const InputEvent& e, std::vector<InputEvent>& later, std::vector<int>& deferred) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::TouchDown:
        case T::TouchMove:
        case T::TouchUp:
        case T::TouchCancel:
            applyTouch(e, later, deferred);
            break;
        case T::MouseDown:
        case T::MouseUp: {
            // Set before the range check, so even a button that is not tracked moves the pointer.
            pointer_ = e.position;
            if (e.id < 0 || e.id >= mouseButtons) break;
            const bool down = e.type == T::MouseDown;
            setFlag(mouse_[static_cast<size_t>(e.id)], down);
            // The primary button is replayed as touch 0, which lets code written for fingers work
            // with a mouse.
            if (e.id == 0) {
                InputEvent touch = e;
                touch.id = 0;
                touch.type = down ? T::TouchDown : T::TouchUp;
                applyTouch(touch, later, deferred);
            }
            break;
        }
        case T::MouseMove:
            pointer_ = e.position;
            // Moving without the button held changes the pointer but makes no touch.
            if (mouse_[0].held) {
                InputEvent touch = e;
                touch.id = 0;
                touch.type = T::TouchMove;
                applyTouch(touch, later, deferred);
            }
            break;
        case T::Wheel:
            // Adds up, as several wheel events can arrive in one frame.
            scroll_ += e.position;
            break;
        case T::KeyDown:
        case T::KeyUp: {
            const auto k = static_cast<size_t>(e.key);
            if (e.key == Key::Unknown || k >= keys_.size()) break;
            setFlag(keys_[k], e.type == T::KeyDown);
            break;
        }
        case T::Axis: {
            // std::clamp would pass a NaN through, so non-finite values become 0. The result stays
            // in stick_ until another axis event or a release of everything.
            const float v = std::isfinite(e.value) ? std::clamp(e.value, -1.0f, 1.0f) : 0.0f;
            if (e.name == "Horizontal") stick_.x = v;
            if (e.name == "Vertical") stick_.y = v;
            break;
        }
        case T::ButtonDown:
        case T::ButtonUp:
            setButton(e.name, e.type == T::ButtonDown);
            break;
        case T::ScreenSize:
            setScreenSize(static_cast<int>(e.position.x), static_cast<int>(e.position.y));
            break;
        case T::ReleaseAll:
            releaseAll(later, deferred);
            break;
        case T::FileDrop:
            if (!e.name.empty()) dropped_.push_back(e.name);
            break;
    }
}

void Input::releaseAll(std::vector<InputEvent>& later, std::vector<int>& deferred) {
    for (auto& f : keys_)
        setFlag(f, false);
    for (auto& f : mouse_)
        setFlag(f, false);
    for (auto& f : buttons_)
        setFlag(f, false);
    stick_ = glm::vec2(0);
    // The ids are copied first so that no iterator into touches_ is held while applyTouch works on
    // it.
    std::vector<int> ids;
    for (const Touch& t : touches_)
        ids.push_back(t.fingerId);
    for (int id : ids) {
        InputEvent cancel;
        cancel.type = InputEvent::Type::TouchCancel;
        cancel.id = id;
        // A touch that began in this same frame has its cancel postponed and shows Canceled one
        // frame later; the others show it at once.
        applyTouch(cancel, later, deferred);
    }
}

void Input::setButton(std::string_view name, bool down) {
    const int i = buttonIndex(name);
    if (i >= 0) setFlag(buttons_[static_cast<size_t>(i)], down);
}

int Input::buttonIndex(std::string_view name) const {
    for (int i = 0; i < static_cast<int>(std::size(buttonNames)); ++i)
        if (buttonNames[i] == name) return i;
    return -1;
}

bool Input::getMouseButtonDown(int b) const {
    return b >= 0 && b < mouseButtons && mouse_[static_cast<size_t>(b)].down;
}
bool Input::getMouseButton(int b) const {
    return b >= 0 && b < mouseButtons && mouse_[static_cast<size_t>(b)].held;
}
bool Input::getMouseButtonUp(int b) const {
    return b >= 0 && b < mouseButtons && mouse_[static_cast<size_t>(b)].up;
}

bool Input::getKeyDown(Key key) const {
    const auto k = static_cast<size_t>(key);
    // Checked ahead of the keyboard, so either source is enough to report Escape.
    if (key == Key::Escape && buttons_[backButton].down) return true;
    return k < keys_.size() && keys_[k].down;
}
bool Input::getKey(Key key) const {
    const auto k = static_cast<size_t>(key);
    if (key == Key::Escape && buttons_[backButton].held) return true;
    return k < keys_.size() && keys_[k].held;
}
bool Input::getKeyUp(Key key) const {
    const auto k = static_cast<size_t>(key);
    if (key == Key::Escape && buttons_[backButton].up) return true;
    return k < keys_.size() && keys_[k].up;
}
bool Input::anyKeyDown() const {
    // Looks at keys_ alone: controller buttons, Back included, do not count.
    return std::any_of(keys_.begin(), keys_.end(), [](const Flags& f) { return f.down; });
}

float Input::getAxis(std::string_view name) const {
    const auto held = [this](Key a, Key b) {
        return keys_[static_cast<size_t>(a)].held || keys_[static_cast<size_t>(b)].held;
    };
    float keys = 0;
    float stick = 0;
    if (name == "Horizontal") {
        keys = float(held(Key::RightArrow, Key::D)) - float(held(Key::LeftArrow, Key::A));
        stick = stick_.x;
    } else if (name == "Vertical") {
        keys = float(held(Key::UpArrow, Key::W)) - float(held(Key::DownArrow, Key::S));
        stick = stick_.y;
    } else {
        return 0;
    }
    // The stick is used whenever the keys sum to 0, which includes opposite keys: with Right and A
    // held, 1 - 1 = 0 and the stick decides. Right and D together still give 1.
    return keys != 0 ? keys : stick;
}

bool Input::getButtonDown(std::string_view name) const {
    const int i = buttonIndex(name);
    if (i < 0) return false;
    // Back has index 4 and no entry in buttonKeys, so i < 4 keeps the lookup inside the array.
    return buttons_[static_cast<size_t>(i)].down ||
           (i < 4 && keys_[static_cast<size_t>(buttonKeys[i])].down);
}
bool Input::getButton(std::string_view name) const {
    const int i = buttonIndex(name);
    if (i < 0) return false;
    return buttons_[static_cast<size_t>(i)].held ||
           (i < 4 && keys_[static_cast<size_t>(buttonKeys[i])].held);
}
bool Input::getButtonUp(std::string_view name) const {
    const int i = buttonIndex(name);
    if (i < 0) return false;
    // Pad and key are tracked separately, so letting go of one reports an up even while the other
    // is held.
    return buttons_[static_cast<size_t>(i)].up ||
           (i < 4 && keys_[static_cast<size_t>(buttonKeys[i])].up);
}

void Input::setScreenSize(int width, int height) {
    // A zero or negative side leaves the old pair in place, so both sizes stay positive.
    if (width > 0 && height > 0) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
}

void Input::queue(InputEvent event) {
    pending_.push_back(std::move(event));
}

std::optional<float> Input::scriptedTimeStep() const {
    // Asks about the number that the next poll will receive, so it belongs before advance, which
    // moves backendFrame_ on.
    return backend_ ? backend_->timeStep(backendFrame_) : std::nullopt;
}

void Input::setBackend(std::unique_ptr<InputBackend> backend) {
    backend_ = std::move(backend);
    // Each backend counts from 0 whenever it is attached, while frame_ runs on.
    backendFrame_ = 0;
}

Input& input() {
    // Systems are added once, in frame order, when the world is made: adding one here would put
    // it at the end of the frame, after the code that reads it.
    World* world = World::current();
    Input* in = world ? world->system<Input>() : nullptr;
    if (!in) throw std::logic_error("input(): the running world has no Input system");
    return *in;
}

}  // namespace eng
