/*
 * Blends two colours pixel by pixel into a target texture, with the weights taken from a pattern.
 */
#include "editor/SkinPaint.hpp"

#include <vector>

namespace SkinPaint {

eng::Color32 RecolorPixel(eng::Color32 pattern, const Colors& colors) {
    // Single precision throughout, so a saved skin repaints to the same bytes everywhere.
    const float d = static_cast<float>(pattern.r) / 255.0f;
    const float e = 1.0f - d;
    auto mix = [d, e](uint8_t a, uint8_t b) {
        // Red 51 makes d 0.2, so 201 and 100 blend to 120.2 and are stored as 120. As d and e add
        // up to 1, the sum stays within a byte.
        return static_cast<uint8_t>(d * static_cast<float>(a) + e * static_cast<float>(b));
    };
    const eng::Color32& c0 = colors[0];
    const eng::Color32& c1 = colors[1];
    return {mix(c0.r, c1.r), mix(c0.g, c1.g), mix(c0.b, c1.b), 255};
}

void RecolorTexture(const eng::Texture& pattern, const Colors& colors, eng::Texture& skin) {
    const std::vector<eng::Color32>& source = pattern.getPixels32();
    std::vector<eng::Color32> painted(source.size());
    for (size_t i = 0; i < source.size(); ++i)
        painted[i] = RecolorPixel(source[i], colors);
    // The size has to match first, since setPixels32 gets one colour for each pixel of the
    // pattern.
    if (skin.width() != pattern.width() || skin.height() != pattern.height())
        skin.resize(pattern.width(), pattern.height());
    skin.setPixels32(painted);
    skin.apply();
}

}  // namespace SkinPaint
