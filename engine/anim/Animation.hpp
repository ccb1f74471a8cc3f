#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimationState.hpp"
#include "engine/core/Component.hpp"

namespace eng {

// Plays named clips on its object and the nodes below it, one clip at a time. Time runs with
// the world's scaled frame time, so a time scale of 0 freezes every animation.
//
// - play(name) stops (and rewinds) every other clip and plays `name` on from its state's
//   current time, so a time set beforehand is kept; playing a clip that plays goes on.
// - stop() stops and rewinds everything; a stopped clip leaves its last pose on the nodes.
// - playQueued(name) plays `name` from its start once nothing else plays (at once when idle).
// - A clip name that does not exist does nothing (play returns false).
// - With playAutomatically, the default clip starts in start(), unless a clip already plays.
// - Channels find their nodes by path below the player; when the tree below it changes (a part
//   added, moved elsewhere or renamed), they look again, so a node that comes to stand at a
//   channel's path is driven from then on and one that left it is not.
class Animation : public ComponentOf<Animation> {
public:
    Animation() = default;
    Animation(const Animation& other);  // the clips and their settings, not the playback

    // Adds a clip under its own name or another; a clip of the same name is replaced.
    void addClip(ClipPtr clip);
    void addClip(ClipPtr clip, std::string name);
    bool hasClip(std::string_view name) const { return find(name) != nullptr; }
    int clipCount() const { return static_cast<int>(states_.size()); }

    // The default clip (the first added unless set).
    const std::string& defaultClip() const { return default_; }
    void setDefaultClip(std::string name) { default_ = std::move(name); }
    bool playAutomatically() const { return playAutomatically_; }
    void setPlayAutomatically(bool on) { playAutomatically_ = on; }

    bool play();
    bool play(std::string_view name);
    bool playQueued(std::string_view name);
    void stop();
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    // The state of a clip, or null for a name that does not exist.
    AnimationState* state(std::string_view name) { return find(name); }
    const AnimationState* state(std::string_view name) const { return find(name); }

    // Applies every playing clip at its current time, without advancing it.
    void sample();

    void start() override;
    void update() override;

private:
    AnimationState* find(std::string_view name) const;
    void advance(AnimationState& s, float dt);
    void apply(AnimationState& s, float t);
    void bind(AnimationState& s);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::string default_;
    bool playAutomatically_ = true;
    std::vector<std::string> queue_;
};

}  // namespace eng
