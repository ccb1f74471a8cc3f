/*
 * Plays clips on a node and its descendants, with one AnimationState per clip name that keeps its
 * own time, speed and wrap mode. Each update moves the playing states on: advance fits the time to
 * the wrap mode, and apply writes the evaluated channels to the objects that bind has found by
 * path. Once nothing plays, the next queued name starts. A successful play and a full stop clear
 * the queue, while stopping one clip by name leaves it to go on.
 */
#include "engine/anim/Animation.hpp"

#include <spdlog/spdlog.h>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"

namespace eng {

// The clip must not be null, which addClip checks. The wrap mode is read from clip_ because the
// parameter has been moved from by then, so clip_ has to be declared before wrap_.
AnimationState::AnimationState(ClipPtr clip, std::string name)
    : clip_(std::move(clip)), name_(std::move(name)), wrap_(clip_->wrapMode()) {}

// Time, playing flag, queue and bound targets are not carried over; the targets belong to the
// other component's hierarchy and are looked up afresh.
Animation::Animation(const Animation& other)
    : ComponentOf(other), default_(other.default_), playAutomatically_(other.playAutomatically_) {
    for (const auto& s : other.states_) {
        auto copy = std::make_unique<AnimationState>(s->clip_, s->name_);
        copy->speed_ = s->speed_;
        copy->wrap_ = s->wrap_;
        states_.push_back(std::move(copy));
    }
}

void Animation::addClip(ClipPtr clip) {
    if (!clip) return;
    // Copied before the clip is moved away in the call below.
    std::string name = clip->name();
    addClip(std::move(clip), std::move(name));
}

void Animation::addClip(ClipPtr clip, std::string name) {
    if (!clip) return;
    // The first clip added becomes the default that play without a name uses.
    if (default_.empty()) default_ = name;
    for (auto& s : states_)
        if (s->name_ == name) {
            // A clip of the same name replaces the state whole, with its time and speed, and a
            // pointer got earlier from find is no longer valid.
            s = std::make_unique<AnimationState>(std::move(clip), std::move(name));
            return;
        }
    states_.push_back(std::make_unique<AnimationState>(std::move(clip), std::move(name)));
}

AnimationState* Animation::find(std::string_view name) const {
    for (auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

bool Animation::play() {
    return play(default_);
}

bool Animation::play(std::string_view name) {
    AnimationState* s = find(name);
    if (!s) {
        spdlog::debug("animation on '{}' has no clip '{}'", object().name(), name);
        return false;
    }
    for (auto& other : states_)
        if (other.get() != s && other->playing_) {
            other->playing_ = false;
            other->time_ = 0;
        }
    queue_.clear();
    // The time is not reset here: playing a clip that already runs lets it go on from where it is.
    s->playing_ = true;
    return true;
}

bool Animation::playQueued(std::string_view name) {
    AnimationState* s = find(name);
    if (!s) return false;
    if (!isPlaying()) {
        // play does not rewind, so a queued start does it itself.
        s->time_ = 0;
        return play(name);
    }
    queue_.emplace_back(name);
    return true;
}

void Animation::stop() {
    for (auto& s : states_) {
        s->playing_ = false;
        s->time_ = 0;
    }
    queue_.clear();
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = find(name)) {
        s->playing_ = false;
        s->time_ = 0;
    }
}

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s->playing_) return true;
    return false;
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = find(name);
    return s && s->playing_;
}

void Animation::start() {
    // A clip game code asked for before the first frame wins over the default.
    if (playAutomatically_ && !default_.empty() && !isPlaying()) play();
}

void Animation::update() {
    const float dt = world().time().deltaTime;
    // Walked by index, because a clip added from a channel setter could move the vector's storage
    // and break an iterator.
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->playing_) advance(*states_[i], dt);
    // The queue moves on once the current clip is over.
    while (!queue_.empty() && !isPlaying()) {
        // Copied, as erase destroys the front element. A name that no longer has a state is
        // dropped and the loop tries the next.
        const std::string next = queue_.front();
        queue_.erase(queue_.begin());
        if (AnimationState* s = find(next)) {
            s->time_ = 0;
            s->playing_ = true;
            // Shows the first pose in the same frame in which the clip before it ended.
            apply(*s, 0);
        }
    }
}

// Writes the pose for the present time without moving it on.
void Animation::sample() {
    for (auto& s : states_)
        if (s->playing_) apply(*s, s->time_);
}

void Animation::advance(AnimationState& s, float dt) {
    const float len = s.length();
    s.time_ += dt * s.speed_;
    switch (s.wrap_) {
        case WrapMode::Loop:
            if (len > 0) {
                s.time_ = std::fmod(s.time_, len);
                // fmod keeps the sign, so playing backwards needs this: with length 2, a time of
                // -0.5 becomes 1.5.
                if (s.time_ < 0) s.time_ += len;
            }
            apply(s, s.time_);
            break;
        case WrapMode::PingPong: {
            float t = s.time_;
            if (len > 0) {
                // One round is there and back. With length 2, time 3 lies on the way back and is
                // shown as 1; time_ itself runs on unfolded.
                t = std::fmod(std::abs(t), 2 * len);
                t = t > len ? 2 * len - t : t;
            }
            apply(s, t);
            break;
        }
        case WrapMode::ClampForever:
            s.time_ = std::clamp(s.time_, 0.0f, len);
            apply(s, s.time_);
            break;
        case WrapMode::Once:
            if (s.time_ >= len || s.time_ < 0) {
                // The last pose stays; the state rewinds for the next play.
                apply(s, s.speed_ >= 0 ? len : 0);
                s.playing_ = false;
                s.time_ = 0;
            } else {
                apply(s, s.time_);
            }
            break;
    }
}

void Animation::bind(AnimationState& s) {
    const auto& channels = s.clip_->channels();
    s.targets_.assign(channels.size(), {});
    for (size_t i = 0; i < channels.size(); ++i) {
        const std::string_view path = channels[i].path;
        Node* n = &node();
        size_t from = 0;
        while (n && from < path.size()) {
            // Takes one path segment per turn, so "a/b" looks for a and then for b below it. An
            // empty path means this node itself, and a segment not found leaves the target empty,
            // which apply skips.
            const size_t slash = std::min(path.find('/', from), path.size());
            n = n->find(path.substr(from, slash - from));
            from = slash + 1;
        }
        if (n) s.targets_[i] = &n->object();
    }
    s.boundHierarchy_ = node().hierarchyVersion();
    s.bound_ = true;
}

void Animation::apply(AnimationState& s, float t) {
    // The paths are searched again only when the hierarchy version has changed, which spares the
    // lookup in other frames.
    if (!s.bound_ || s.boundHierarchy_ != node().hierarchyVersion()) bind(s);
    const auto& channels = s.clip_->channels();
    for (size_t i = 0; i < channels.size(); ++i) {
        SceneObject* o = s.targets_[i].get();
        if (!o) continue;
        const AnimationChannel& c = channels[i];
        switch (c.property) {
            case ChannelProperty::LocalPosition:
                o->node().setLocalPosition(c.vectors.evaluate(t));
                break;
            case ChannelProperty::LocalEulerAngles:
                o->node().setLocalEulerAngles(c.vectors.evaluate(t));
                break;
            case ChannelProperty::LocalScale:
                o->node().setLocalScale(c.vectors.evaluate(t));
                break;
            case ChannelProperty::Float:
                // A channel without a setter is passed over.
                if (c.floatSetter) c.floatSetter(*o, c.floats.evaluate(t));
                break;
            case ChannelProperty::Color:
                if (c.colorSetter) c.colorSetter(*o, c.colors.evaluate(t));
                break;
        }
    }
}

}  // namespace eng
