/*
 * Bakes a font file into a single atlas texture and answers glyph and width queries from the table
 * made then. load reads the file, packs the glyphs, then turns stb_truetype's downward y into the
 * upward y used here. Text passes through decodeUtf8 to code points, which glyph maps to table
 * entries. Sizes stay at bakedSize until lineWidth scales them.
 */
#include "engine/ui/Font.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <fstream>
#include <iterator>

namespace eng::ui {

namespace {
constexpr int atlasSide = 1024;
constexpr size_t maxFontBytes = 64u << 20;
}  // namespace

std::unique_ptr<Font> Font::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open font " + path;
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (data.size() < 12 || data.size() > maxFontBytes) {
        error = "not a font: " + path;
        return nullptr;
    }
    // info points into data, so data must outlive its use here.
    stbtt_fontinfo info;
    if (stbtt_GetFontOffsetForIndex(data.data(), 0) < 0 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = "not a font: " + path;
        return nullptr;
    }

    std::vector<unsigned char> alpha(static_cast<size_t>(atlasSide) * atlasSide);
    std::vector<stbtt_packedchar> packed(last - first + 1);
    stbtt_pack_context pc;
    // The one pixel of padding keeps filtering from blending neighbouring glyphs.
    if (!stbtt_PackBegin(&pc, alpha.data(), atlasSide, atlasSide, 0, 1, nullptr)) {
        error = "font atlas";
        return nullptr;
    }
    stbtt_PackSetOversampling(&pc, 1, 1);
    const int ok = stbtt_PackFontRange(&pc, data.data(), 0, bakedSize, static_cast<int>(first),
                                       static_cast<int>(packed.size()), packed.data());
    // Ends the packing on success and failure alike, freeing its working memory before the result
    // is checked.
    stbtt_PackEnd(&pc);
    if (!ok) {
        error = "font atlas too small";
        return nullptr;
    }

    auto font = std::unique_ptr<Font>(new Font());
    // Turns font units into pixels so that ascent minus descent is bakedSize, the same scale the
    // glyphs were packed at.
    const float scale = stbtt_ScaleForPixelHeight(&info, bakedSize);
    int a, d, g;
    stbtt_GetFontVMetrics(&info, &a, &d, &g);
    font->ascent_ = a * scale;
    font->descent_ = d * scale;
    font->lineGap_ = g * scale;

    // The atlas is stored bottom row first like every texture, so v is flipped here.
    font->atlas_ = std::make_shared<Texture>(atlasSide, atlasSide, Color32{255, 255, 255, 0});
    font->atlas_->name = "font atlas";
    font->atlas_->wrapMode = TextureWrapMode::Clamp;
    std::vector<Color32> px(alpha.size());
    for (int y = 0; y < atlasSide; ++y)
        for (int x = 0; x < atlasSide; ++x)
            px[static_cast<size_t>(atlasSide - 1 - y) * atlasSide + x] = {
                255, 255, 255, alpha[static_cast<size_t>(y) * atlasSide + x]};
    (void)font->atlas_->setPixels32(px);
    font->atlas_->apply();

    // Entry i belongs to code point first + i; glyph relies on this order.
    font->glyphs_.resize(packed.size());
    for (size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph& gl = font->glyphs_[i];
        // The offsets grow downwards from the baseline: yoff -35 and yoff2 2 become y from -2 to
        // 35.
        gl.quad = {p.xoff, -p.yoff2, p.xoff2, -p.yoff};
        gl.uv = {p.x0 / float(atlasSide), 1 - p.y1 / float(atlasSide), p.x1 / float(atlasSide),
                 1 - p.y0 / float(atlasSide)};
        gl.advance = p.xadvance;
    }
    return font;
}

const Font::Glyph& Font::glyph(char32_t c) const {
    // '?' lies inside the baked range, so the index below stays valid.
    if (c < first || c > last) c = U'?';
    return glyphs_[c - first];
}

float Font::lineWidth(std::u32string_view line, float size) const {
    float w = 0;
    for (char32_t c : line)
        w += glyph(c).advance;
    return w * size / bakedSize;
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // impossible lead.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. C3 A9: C3 & 1F is 3, then 3 << 6 | 29 hex gives E9,
        // é.
        char32_t c = len == 1 ? b : b & (0x7f >> len);
        bool bad = false;
        for (int k = 1; k < len; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            if ((n >> 6) != 2) bad = true;
            c = (c << 6) | (n & 0x3f);
        }
        out.push_back(bad ? U'\uFFFD' : c);
        // A broken sequence skips one byte only, so C3 41 yields U+FFFD and then A.
        i += bad ? 1 : len;
    }
    return out;
}

}  // namespace eng::ui
