#pragma once
#include <array>

#include "engine/core/Color.hpp"
#include "engine/render/Texture.hpp"

// Paints a creature's skin from a pattern: the pattern's red channel says how much of colour 0
// a pixel takes, the rest is colour 1. Green, blue and alpha of the pattern are ignored.
namespace SkinPaint {

using Colors = std::array<eng::Color32, 2>;

// d = red / 255, e = 1 - d; each channel is d × c0 + e × c1 cut toward zero; alpha 255.
eng::Color32 RecolorPixel(eng::Color32 pattern, const Colors& colors);

// Writes the painted pattern into skin, resized to the pattern's size, and applies it.
void RecolorTexture(const eng::Texture& pattern, const Colors& colors, eng::Texture& skin);

}  // namespace SkinPaint
