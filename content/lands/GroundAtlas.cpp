#include "content/lands/GroundAtlas.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/lands/GroundPieces.hpp"

namespace content {

namespace {

constexpr float kTau = 6.28318530718f;

// Channels stay floats on the 0 to 255 scale, so repeated mixing does not round at each step.
struct Rgb {
    float r = 0, g = 0, b = 0;
};
Rgb rgb(eng::Color32 c) {
    return {float(c.r), float(c.g), float(c.b)};
}
Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb scale(Rgb a, float f) {
    return {a.r * f, a.g * f, a.b * f};
}
eng::Color32 byte(Rgb c) {
    // Adding 0.5 before the cast rounds to nearest. The clamp is needed because scale() can
    // brighten past the range: 250 × 1.06 = 265 becomes 255.
    auto ch = [](float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}
// Smoothstep: 0 up to e0, 1 from e1 on, with a level start and end. The two edges must differ, or
// the division fails.
float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Unsigned arithmetic wraps by definition, so the result is the same on every platform.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}
// Takes the low 24 bits, which a float holds exactly, and maps them to 0 to 1 with both ends
// included.
float unit(uint32_t h) {
    return (h & 0xFFFFFFu) / float(0xFFFFFFu);
}

// Value noise on an n × n lattice that wraps, so it repeats exactly once per cell and the same
// point of any two pieces gets the same value.
float tiledNoise(float u, float v, int n, uint32_t seed) {
    const float x = u * n, y = v * n;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // The double modulo wraps negative indices too: with n = 4, index 4 becomes 0 and -1 becomes
    // 3.
    auto at = [&](int i, int j) {
        return unit(hash(static_cast<uint32_t>(((i % n) + n) % n),
                         static_cast<uint32_t>(((j % n) + n) % n), seed));
    };
    // Easing the fractions makes the slope zero at lattice points, so the lattice lines do not
    // show as creases.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}
// The weights add up to 1, which keeps the sum within 0 to 1, and the three whole-number lattices
// each wrap, so the sum does too.
float fbm(float u, float v, uint32_t seed) {
    return 0.5f * tiledNoise(u, v, 4, seed) + 0.3f * tiledNoise(u, v, 8, seed + 1) +
           0.2f * tiledNoise(u, v, 16, seed + 2);
}

// Small round specks (flowers, pebbles, needles) scattered on a k × k grid that wraps: how
// much of a speck covers (u, v), 0 to 1, with `density` the share of grid places that hold one.
float specks(float u, float v, int k, float radius, float density, uint32_t seed) {
    const float x = u * k, y = v * k;
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    float best = 0;
    // A speck can reach out of its own grid place, so the eight neighbours are checked as well.
    // Centres lie 0.2 to 0.8 into a place, so this is enough while radius × k stays below 1.2; the
    // calls here reach at most 0.05 × 6 = 0.3.
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            // Only the hash uses wrapped indices; the position below uses the unwrapped ones. A
            // speck cut by the right edge therefore continues at the left edge.
            const uint32_t wx = static_cast<uint32_t>((gx % k + k) % k);
            const uint32_t wy = static_cast<uint32_t>((gy % k + k) % k);
            const uint32_t h = hash(wx, wy, seed);
            if (unit(h) > density) continue;
            const float px = gx + 0.2f + 0.6f * unit(h >> 3 ^ 0x51u * h);
            const float py = gy + 0.2f + 0.6f * unit(h * 0x9E37u + 7);
            // The radius is given as a share of the whole square, and k turns it into grid units:
            // 0.035 × 7 = 0.245, then shrunk at random to no less than 60% of that.
            const float r = radius * (0.6f + 0.4f * unit(h ^ 0xABCDu)) * k;
            const float d = std::hypot(x - px, y - py);
            // Taking the maximum keeps overlapping specks at 1 or below. A speck is solid to 60%
            // of its radius and fades from there.
            best = std::max(best, 1 - smooth(r * 0.6f, r, d));
        }
    return best;
}

// The three surfaces, painted once per land on the inner area of a cell and then cut into
// pieces by their shapes.
struct Layers {
    int n = kAtlasInner;
    std::vector<Rgb> grass, dirt, water;
    std::vector<float> edgeNoise;
};

Layers paintLayers(const LandPalette& p) {
    Layers l;
    const size_t count = static_cast<size_t>(l.n) * l.n;
    l.grass.resize(count);
    l.dirt.resize(count);
    l.water.resize(count);
    l.edgeNoise.resize(count);
    // The offsets added to s below go up to 60, so palettes whose seeds differ by one, 101 apart
    // here, do not share noise seeds.
    const uint32_t s = p.seed * 101u;
    for (int y = 0; y < l.n; ++y)
        for (int x = 0; x < l.n; ++x) {
            const float u = (x + 0.5f) / l.n, v = (y + 0.5f) / l.n;
            const size_t i = static_cast<size_t>(y) * l.n + x;

            // Gentle large patches (they repeat once per cell, so they must stay faint) under
            // short strokes of finer detail.
            Rgb g = mix(rgb(p.grass), rgb(p.grassLight), 0.55f * smooth(0.3f, 0.75f, fbm(u, v, s)));
            g = mix(g, rgb(p.grassLight), 0.5f * smooth(0.55f, 0.8f, tiledNoise(u, v, 28, s + 5)));
            if (p.ripples > 0) {
                // Whole numbers of waves, 3 across and 2 up, make the sine wrap at the edges like
                // the noise that bends it.
                const float w = std::sin(kTau * (3 * u + 2 * v) + 3 * tiledNoise(u, v, 4, s + 9));
                g = scale(g, 1 + 0.05f * p.ripples * w);
            }
            g = mix(g, rgb(p.grassSpeck), 0.9f * specks(u, v, 7, 0.035f, 0.35f, s + 3));
            l.grass[i] = g;

            Rgb d = mix(rgb(p.dirt), rgb(p.dirtDark), smooth(0.35f, 0.8f, fbm(u, v, s + 20)));
            d = mix(d, rgb(p.dirtSpeck), 0.85f * specks(u, v, 6, 0.05f, 0.4f, s + 23));
            d = mix(d, rgb(p.dirtDark), 0.7f * specks(u, v, 9, 0.03f, 0.3f, s + 27));
            l.dirt[i] = d;

            const float wave =
                tiledNoise(u, v, 8, s + 40) * 0.6f + tiledNoise(u, v, 16, s + 41) * 0.4f;
            // The wave value lies in 0 to 1, so brightness varies between 94% and 106%.
            l.water[i] = scale(rgb(p.waterDeep), 0.94f + 0.12f * wave);
            // Centred on zero, so an outline is pushed both inward and outward.
            l.edgeNoise[i] = tiledNoise(u, v, 8, s + 60) - 0.5f;
        }
    return l;
}

// The distance is positive inside the water or dirt and negative on the grass side, in units of
// the square's width.
eng::Color32 piecePixel(int piece, const Layers& l, const LandPalette& p, int x, int y) {
    const size_t i = static_cast<size_t>(y) * l.n + x;
    const GroundPieceShape shape = groundPieceShape(piece);
    const Rgb grass = l.grass[i];
    if (shape.kind == GroundPieceShape::Kind::Grass) return byte(grass);

    const glm::vec2 uv{(x + 0.5f) / l.n, (y + 0.5f) / l.n};
    const float pixel = 1.0f / l.n;
    if (shape.kind == GroundPieceShape::Kind::Water) {
        // A slightly wavy shore; the wobble is a tiled pattern, so it agrees across seams.
        const float d = groundDistance(piece, uv) + 0.025f * l.edgeNoise[i];
        // Shallow turns to deep over the first 0.4 of the width. The foam is strongest at the
        // waterline and gone at 0.035.
        Rgb water = mix(rgb(p.waterShallow), l.water[i], smooth(0.0f, 0.4f, d));
        water = mix(water, rgb(p.foam), 0.8f * (1 - smooth(0.012f, 0.035f, d)));
        // Shore colour up to 0.05 from the water, then grass from 0.09 on.
        const Rgb land = mix(rgb(p.shore), grass, smooth(0.05f, 0.09f, -d));
        // Blending across one pixel on each side softens the outline, which would otherwise show
        // steps.
        return byte(mix(land, water, smooth(-pixel, pixel, d)));
    }
    const float d = groundDistance(piece, uv) + 0.04f * l.edgeNoise[i];
    // The rim of the dirt is darkened to 88% and reaches full brightness 0.05 inside.
    const Rgb dirt = mix(scale(l.dirt[i], 0.88f), l.dirt[i], smooth(0.0f, 0.05f, d));
    return byte(mix(grass, dirt, smooth(-1.5f * pixel, 1.5f * pixel, d)));
}

}  // namespace

AtlasCell atlasCell(int pieceIndex) {
    const int col = pieceIndex % kAtlasColumns;
    const int row = pieceIndex / kAtlasColumns;  // row 0 at the top of the image
    AtlasCell c;
    c.pixelX = col * kAtlasCell + kAtlasGutter;
    // Texture rows count from the bottom while piece rows count from the top, so the row is
    // flipped: piece 0 lands in the highest row. The UVs cover only the inner area, without the
    // gutter.
    c.pixelY = (kAtlasRows - 1 - row) * kAtlasCell + kAtlasGutter;
    c.uvMin = {float(c.pixelX) / kAtlasWidth, float(c.pixelY) / kAtlasHeight};
    c.uvMax = {float(c.pixelX + kAtlasInner) / kAtlasWidth,
               float(c.pixelY + kAtlasInner) / kAtlasHeight};
    return c;
}

namespace {

void paintAtlas(const LandPalette& palette, eng::Texture& texture) {
    const Layers layers = paintLayers(palette);
    std::vector<eng::Color32> pixels(static_cast<size_t>(kAtlasWidth) * kAtlasHeight,
                                     eng::Color32{255, 0, 255, 255});
    std::vector<eng::Color32> cell(static_cast<size_t>(kAtlasInner) * kAtlasInner);
    for (int piece = 0; piece < kGroundPieceCount; ++piece) {
        for (int y = 0; y < kAtlasInner; ++y)
            for (int x = 0; x < kAtlasInner; ++x)
                cell[static_cast<size_t>(y) * kAtlasInner + x] =
                    piecePixel(piece, layers, palette, x, y);
        // Copy in with the gutter repeating the nearest edge pixel.
        const AtlasCell c = atlasCell(piece);
        for (int y = -kAtlasGutter; y < kAtlasInner + kAtlasGutter; ++y)
            for (int x = -kAtlasGutter; x < kAtlasInner + kAtlasGutter; ++x) {
                const int sx = std::clamp(x, 0, kAtlasInner - 1);
                const int sy = std::clamp(y, 0, kAtlasInner - 1);
                pixels[static_cast<size_t>(c.pixelY + y) * kAtlasWidth + c.pixelX + x] =
                    cell[static_cast<size_t>(sy) * kAtlasInner + sx];
            }
    }
    texture.setPixels32(pixels);
}

}  // namespace

eng::TexturePtr paintGroundAtlas(const LandPalette& palette) {
    auto texture = std::make_shared<eng::Texture>(kAtlasWidth, kAtlasHeight);
    texture->name = "GroundAtlas";
    // Every Game scene builds all the lands and shows one: the others are never painted.
    texture->paintLater([palette](eng::Texture& t) { paintAtlas(palette, t); });
    return texture;
}

}  // namespace content
