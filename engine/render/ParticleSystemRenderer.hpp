#pragma once
#include "engine/render/Renderer.hpp"

namespace eng {

// Draws the live particles of the ParticleSystem on the same object as camera-facing, blended
// squares, tinted by each particle's colour; the material's main texture (if any) shapes them,
// otherwise they are soft round dots.
class ParticleSystemRenderer : public ComponentOf<ParticleSystemRenderer, Renderer> {
public:
    Bounds worldBounds() const override;
};

}  // namespace eng
