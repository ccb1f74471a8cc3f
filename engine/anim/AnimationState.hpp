#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Ref.hpp"

namespace eng {

class SceneObject;

// The playback of one clip on one Animation: its time, speed and wrap mode.
class AnimationState {
public:
    AnimationState(ClipPtr clip, std::string name);

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length(); }

    // Seconds into the clip; the next update plays on from here.
    float time() const { return time_; }
    void setTime(float seconds) { time_ = seconds; }
    float normalizedTime() const { return length() > 0 ? time_ / length() : 0.0f; }
    void setNormalizedTime(float t) { time_ = t * length(); }
    // Multiplies the passing of time; 1 plays as authored, negative plays backwards.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode wrap) { wrap_ = wrap; }
    bool isPlaying() const { return playing_; }

private:
    friend class Animation;

    ClipPtr clip_;
    std::string name_;
    float time_ = 0;
    float speed_ = 1;
    WrapMode wrap_;
    bool playing_ = false;
    // Per channel, found by path; found again whenever the tree under the player has changed
    // since (parts added, re-parented, reordered or renamed).
    std::vector<Ref<SceneObject>> targets_;
    uint64_t boundHierarchy_ = 0;
    bool bound_ = false;
};

}  // namespace eng
