#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.hpp"

namespace eng::ui {

// A TrueType font baked into one texture atlas (white, coverage in alpha) for the code points
// 32 to 383 (Latin-1 and Latin Extended-A). Others draw as '?'.
class Font {
public:
    static constexpr const char* defaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr float bakedSize = 48;  // pixel height of the atlas glyphs

    // Null with a reason when the file is missing or not a font.
    static std::unique_ptr<Font> load(const std::string& path, std::string& error);

    struct Glyph {
        glm::vec4 quad;  // offset from the pen (x0, y0, x1, y1), y upwards, at bakedSize
        glm::vec4 uv;    // (u0, v0, u1, v1) in the atlas, v upwards
        float advance;
    };

    const Glyph& glyph(char32_t c) const;
    float ascent() const { return ascent_; }    // at bakedSize, above the baseline
    float descent() const { return descent_; }  // at bakedSize, below (negative)
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    const TexturePtr& atlas() const { return atlas_; }

    // Width of one line of text at a font size, in the same units as the size.
    float lineWidth(std::u32string_view line, float size) const;

private:
    static constexpr char32_t first = 32, last = 383;
    std::vector<Glyph> glyphs_;
    TexturePtr atlas_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

// UTF-8 to code points; broken sequences become U+FFFD.
std::u32string decodeUtf8(std::string_view text);

}  // namespace eng::ui
