#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Core.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"

namespace content {

// The pictures of the body-shape editor, drawn in code.

// The skin every new creature starts with, 512 × 512 (u around the body from the back, v from
// the tail to the snout): warm sand on the back with soft darker speckles, a pale belly.
eng::TexturePtr beginningSkin();

// The stand under the body, a round two-tier plate whose top is at world z = top, centred on
// (x, y); a soft shadow of a body of the given length on it; and the studio floor behind it, a
// pool of light fading into the backdrop colour.
void buildBodyStand(eng::World& world, glm::vec2 at, float top, float bodyLength);
inline constexpr eng::Color backdropColor{0.16f, 0.24f, 0.3f, 1};

// A slider's track: a thin rounded bar with a tick at each of the eleven steps, the middle one
// taller, size canvas units wide with the end ticks on its edges.
eng::SpritePtr sliderTrackSprite(glm::vec2 size);
// The food icons, white on clear, for an Image to tint: a drumstick and a leaf.
eng::SpritePtr meatIcon();
eng::SpritePtr plantIcon();
// A tick in a disc: the chosen food's badge.
eng::SpritePtr checkIcon();

}  // namespace content
