#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Core.hpp"

namespace content {

// The body-shape slider as a template ("BodyShape/Slider"): a track of shapeSliderTrack canvas
// units with eleven ticks, carrying the MySlider; child 0 the knob (the marker), child 1 "Name"
// (the bone's name, left of the track, filled in per slider) and child 2 "Value" (the step,
// right of it). The whole track takes touches, a row tall, so a press anywhere on it moves the
// knob there.
inline constexpr glm::vec2 shapeSliderTrack{320, 64};
inline constexpr float shapeSliderNameWidth = 200;
inline constexpr float shapeSliderValueWidth = 70;
eng::SceneObject& shapeSliderTemplate(eng::World& world);

}  // namespace content
