#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Curve.hpp"
#include "engine/core/Color.hpp"

namespace eng {

class SceneObject;

enum class WrapMode {
    Once,          // plays to the end, leaves the last pose, stops and rewinds
    Loop,          // starts over at the end
    PingPong,      // runs back and forth
    ClampForever,  // holds the last pose and keeps playing
};

// What one channel drives on its target.
enum class ChannelProperty {
    LocalPosition,
    LocalEulerAngles,  // degrees, so that keys can turn more than half a circle
    LocalScale,
    Float,  // through the channel's floatSetter
    Color,  // through the channel's colorSetter
};

// One animated property of one node under the animated object. `path` names the target from the
// animated object down, child names joined by '/'; empty is the object itself.
struct AnimationChannel {
    std::string path;
    ChannelProperty property = ChannelProperty::LocalPosition;
    Curve<glm::vec3> vectors;  // position, Euler angles or scale
    Curve<float> floats;
    Curve<Color> colors;
    // Setters receive the resolved target, so one clip serves every copy of an object; they
    // typically find a component there and set one of its properties.
    std::function<void(SceneObject& target, float value)> floatSetter;
    std::function<void(SceneObject& target, Color value)> colorSetter;

    float endTime() const;
};

// A named, immutable set of channels; objects share clips through shared pointers.
class AnimationClip {
public:
    AnimationClip(std::string name, WrapMode wrap = WrapMode::Once, float length = -1);

    const std::string& name() const { return name_; }
    WrapMode wrapMode() const { return wrap_; }
    // The given length, or else the time of the last key.
    float length() const { return length_; }
    const std::vector<AnimationChannel>& channels() const { return channels_; }

    // Building (before the clip is shared).
    AnimationClip& position(std::string path, Curve<glm::vec3> curve);
    AnimationClip& eulerAngles(std::string path, Curve<glm::vec3> curve);
    AnimationClip& scale(std::string path, Curve<glm::vec3> curve);
    AnimationClip& floatChannel(std::string path, Curve<float> curve,
                                std::function<void(SceneObject&, float)> setter);
    AnimationClip& colorChannel(std::string path, Curve<Color> curve,
                                std::function<void(SceneObject&, Color)> setter);
    AnimationClip& add(AnimationChannel channel);

private:
    std::string name_;
    WrapMode wrap_;
    float givenLength_;
    float length_;
    std::vector<AnimationChannel> channels_;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace eng
