/*
 * Builds a clip out of channels. Each typed helper fills one AnimationChannel with a path, a
 * property tag and the one curve that goes with the tag, then passes it to add(), which stores it
 * and updates the clip's length. All of them return the clip itself, so calls can be chained.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>

namespace eng {

float AnimationChannel::endTime() const {
    switch (property) {
        case ChannelProperty::Float:
            return floats.endTime();
        case ChannelProperty::Color:
            return colors.endTime();
        // Position, Euler angles and scale share the vectors curve.
        default:
            return vectors.endTime();
    }
}

// A negative length, the default, starts length_ at 0 and leaves it to add() to grow.
AnimationClip::AnimationClip(std::string name, WrapMode wrap, float length)
    : name_(std::move(name)), wrap_(wrap), givenLength_(length), length_(std::max(length, 0.0f)) {}

AnimationClip& AnimationClip::add(AnimationChannel channel) {
    channels_.push_back(std::move(channel));
    // Channels ending at 1.5 and then 0.8 leave the length at 1.5. A given length of 0 or more
    // stays as it is, even when keys lie beyond it.
    if (givenLength_ < 0) length_ = std::max(length_, channels_.back().endTime());
    return *this;
}

namespace {

AnimationChannel vectorChannel(std::string path, ChannelProperty property, Curve<glm::vec3> curve) {
    AnimationChannel c;
    c.path = std::move(path);
    c.property = property;
    c.vectors = std::move(curve);
    return c;
}

}  // namespace

AnimationClip& AnimationClip::position(std::string path, Curve<glm::vec3> curve) {
    return add(vectorChannel(std::move(path), ChannelProperty::LocalPosition, std::move(curve)));
}

AnimationClip& AnimationClip::eulerAngles(std::string path, Curve<glm::vec3> curve) {
    return add(vectorChannel(std::move(path), ChannelProperty::LocalEulerAngles, std::move(curve)));
}

AnimationClip& AnimationClip::scale(std::string path, Curve<glm::vec3> curve) {
    return add(vectorChannel(std::move(path), ChannelProperty::LocalScale, std::move(curve)));
}

AnimationClip& AnimationClip::floatChannel(std::string path, Curve<float> curve,
                                           std::function<void(SceneObject&, float)> setter) {
    AnimationChannel c;
    c.path = std::move(path);
    c.property = ChannelProperty::Float;
    c.floats = std::move(curve);
    c.floatSetter = std::move(setter);
    return add(std::move(c));
}

AnimationClip& AnimationClip::colorChannel(std::string path, Curve<Color> curve,
                                           std::function<void(SceneObject&, Color)> setter) {
    AnimationChannel c;
    c.path = std::move(path);
    c.property = ChannelProperty::Color;
    c.colors = std::move(curve);
    c.colorSetter = std::move(setter);
    return add(std::move(c));
}

}  // namespace eng
