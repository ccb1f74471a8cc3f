/*
 * Breaks a UTF-8 string into lines and turns its glyphs into textured quads in screen pixels.
 * Measuring and building run the same line layout with the same rectangle width, so a measured
 * size matches what is drawn. Layout happens in the node's local space with y upwards, and only
 * finished corners go through toScreen.
 */
#include "engine/ui/Text.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng::ui {

namespace {

// Splits into lines: at '\n', and (when wrapping) before a word that would overflow.
std::vector<std::u32string> layoutLines(const Font& font, const std::u32string& text, float size,
                                        float width, bool wrap) {
    std::vector<std::u32string> lines(1);
    std::u32string word;
    auto flushWord = [&] {
        if (word.empty()) return;
        std::u32string& line = lines.back();
        // A word wider than the rectangle stays whole: on an empty line it is placed without a
        // break, so no blank line precedes it.
        if (wrap && !line.empty() && font.lineWidth(line + word, size) > width) {
            // Spaces left at a break would count in the line's width and shift centred or
            // right-aligned text.
            while (!line.empty() && line.back() == U' ')
                line.pop_back();
            lines.emplace_back();
        }
        // Looked up again because emplace_back may have moved the lines and left the reference
        // dangling.
        lines.back() += word;
        word.clear();
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            flushWord();
            lines.emplace_back();
        } else if (c == U' ') {
            // The space ends its word, so a break can only fall after it.
            word += c;
            flushWord();
        } else {
            word += c;
        }
    }
    flushWord();
    return lines;
}

}  // namespace

glm::vec2 Text::measure(const Font& font) const {
    if (text.empty() || fontSize <= 0) return {0, 0};
    const glm::vec4 r = localRectOf(object());
    const auto lines = layoutLines(font, decodeUtf8(text), fontSize, r.z - r.x, wrap);
    float widest = 0;
    for (const auto& line : lines)
        widest = std::max(widest, font.lineWidth(line, fontSize));
    const float lineH = font.lineHeight() * fontSize / Font::bakedSize;
    return {widest, lineH * static_cast<float>(lines.size())};
}

void Text::build(UiSystem& ui, const glm::mat4& toScreen, float alpha,
                 std::vector<UiQuad>& out) const {
    const Font* font = ui.font();
    if (!font || text.empty() || fontSize <= 0) return;
    const glm::vec4 r = localRectOf(object());
    const auto lines = layoutLines(*font, decodeUtf8(text), fontSize, r.z - r.x, wrap);
    const float k = fontSize / Font::bakedSize;
    const float lineH = font->lineHeight() * k;
    const float blockH = lineH * static_cast<float>(lines.size());

    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, giving column 2, row
    // 1.
    const int a = static_cast<int>(alignment);
    const int col = a % 3, row = a / 3;
    // The block's upper edge. With a rectangle from -50 to 50 and a block 40 high, top is 50, 20
    // or -10.
    float top = row == 0 ? r.w : row == 1 ? (r.y + r.w + blockH) * 0.5f : r.y + blockH;
    const Color32 c = toColor32({color.r, color.g, color.b, color.a * alpha});

    for (const auto& line : lines) {
        const float w = font->lineWidth(line, fontSize);
        float x = col == 0 ? r.x : col == 1 ? (r.x + r.z - w) * 0.5f : r.z - w;
        const float baseline = top - font->ascent() * k;
        for (char32_t ch : line) {
            const Font::Glyph& g = font->glyph(ch);
            // A glyph without width adds no quad but still advances the pen.
            if (g.quad.z > g.quad.x) {
                UiQuad q;
                const float x0 = x + g.quad.x * k, x1 = x + g.quad.z * k;
                const float y0 = baseline + g.quad.y * k, y1 = baseline + g.quad.w * k;
                const glm::vec2 p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
                for (int i = 0; i < 4; ++i)
                    q.corners[i] = glm::vec3(toScreen * glm::vec4(p[i], 0, 1));
                q.uv[0] = {g.uv.x, g.uv.y};
                q.uv[1] = {g.uv.z, g.uv.y};
                q.uv[2] = {g.uv.z, g.uv.w};
                q.uv[3] = {g.uv.x, g.uv.w};
                q.color = c;
                // A borrowed pointer: the quad does not keep the atlas alive.
                q.texture = font->atlas().get();
                out.push_back(q);
            }
            x += g.advance * k;
        }
        top -= lineH;
    }
}

}  // namespace eng::ui
