/*
 * Makes textures, a skinned mesh and a click sound by arithmetic, with no asset files read. The
 * functions share no state and can be called in any order; each texture or mesh call builds a new
 * object, the same for the same arguments. Textures are written pixel by pixel and then applied,
 * while the tube collects parallel per-vertex arrays and moves them into the mesh at the end.
 */
#include "engine/demo/DemoAssets.hpp"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/audio/AudioSynth.hpp"

namespace eng::demo {

using namespace eng;

TexturePtr checkerTexture(int side, Color32 a, Color32 b, int cells) {
    auto t = std::make_shared<Texture>(side, side);
    // At least one pixel, or more cells than pixels would make the divisions below divide by zero;
    // cells itself must not be zero. The division rounds down, so side 10 with 4 cells gives
    // 2-pixel cells, five across.
    const int cell = std::max(1, side / cells);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            t->setPixel(x, y, ((x / cell + y / cell) % 2) ? a : b);
    t->apply();
    return t;
}

TexturePtr grassTexture() {
    auto t = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // A cheap hash gives speckles; the border darkens so pieces read as tiles.
            const unsigned h = (x * 73856093u) ^ (y * 19349663u);
            // Ranges from 0 to 39, so inner green runs from 170 to 209 and red from 80 to 99. The
            // hash depends only on x and y, so the speckles are the same on every call.
            const int n = static_cast<int>(h % 40);
            const bool edge = x < 2 || y < 2 || x > 61 || y > 61;
            const int g = edge ? 120 : 170 + n;
            t->setPixel(x, y,
                        Color32{static_cast<uint8_t>(edge ? 60 : 80 + n / 2),
                                static_cast<uint8_t>(std::min(255, g)), 70, 255});
        }
    t->apply();
    return t;
}

TexturePtr flowerTexture() {
    auto t = std::make_shared<Texture>(64, 64, Color32{0, 0, 0, 0});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = x - 31.5f, dy = y - 31.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The outline swings between radius 18 and 30 five times around, giving five petals
            // that stay inside the 64-pixel square.
            const float petal = 24 + 6 * std::cos(5 * std::atan2(dy, dx));
            if (r > petal) continue;
            // Fades over the outer three pixels: 1.5 pixels inside the outline gives alpha 0.5,
            // stored as 127.
            const float a = std::min(1.0f, (petal - r) / 3);
            const bool heart = r < 8;
            t->setPixel(
                x, y,
                Color32{255, static_cast<uint8_t>(heart ? 220 : 255),
                        static_cast<uint8_t>(heart ? 40 : 255), static_cast<uint8_t>(a * 255)});
        }
    t->apply();
    return t;
}

MeshPtr skinnedTube(float length, float radius, int bones) {
    auto m = std::make_shared<Mesh>();
    m->name = "tube";
    // Four rings per bone plus a closing one, so 2 bones give 9 rings. bones must be at least 1,
    // as the step below divides by it.
    const int rings = bones * 4 + 1;
    const glm::vec2 square[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<BoneWeight> w;
    std::vector<Color32> c;
    const float step = length / bones;
    for (int r = 0; r < rings; ++r) {
        const float y = length * r / (rings - 1);
        // Blend the two nearest bones by distance along the tube.
        const float f = std::clamp(y / step - 0.5f, 0.0f, static_cast<float>(bones - 1));
        // With length 4 and 2 bones, step is 2: y = 2 gives f = 0.5, half bone 0 and half bone 1.
        // Below y = 1 bone 0 has full weight; from y = 3 up b0 and b1 are both the last bone and t
        // is 0.
        const int b0 = static_cast<int>(std::floor(f));
        const int b1 = std::min(bones - 1, b0 + 1);
        const float t = f - b0;
        for (int k = 0; k < 4; ++k) {
            v.push_back({square[k].x * radius, y, square[k].y * radius});
            uv.push_back({k / 4.0f, y / length});
            BoneWeight bw;
            bw.boneIndex = {b0, b1, 0, 0};
            bw.weight = {1 - t, t, 0, 0};
            w.push_back(bw);
            const auto shade = static_cast<uint8_t>(150 + 100 * (r % 2));
            c.push_back({shade, 90, 200, 255});
        }
    }
    std::vector<uint32_t> tris;
    for (int r = 0; r + 1 < rings; ++r)
        for (int k = 0; k < 4; ++k) {
            // The modulo joins the fourth side back to the first corner: for r = 0, k = 3 the quad
            // is a = 3, b = 0, a2 = 7, b2 = 4.
            const uint32_t a = r * 4 + k, b = r * 4 + (k + 1) % 4, a2 = a + 4, b2 = b + 4;
            tris.insert(tris.end(), {a, a2, b, b, a2, b2});
        }
    // Caps of their own vertices, so they shade flat.
    for (int end = 0; end < 2; ++end) {
        const int ring = end ? rings - 1 : 0;
        // Read before the cap's corners are added, so it is the index of the first of them.
        const auto base = static_cast<uint32_t>(v.size());
        for (int k = 0; k < 4; ++k) {
            v.push_back(v[ring * 4 + k]);
            uv.push_back(uv[ring * 4 + k]);
            w.push_back(w[ring * 4 + k]);
            c.push_back({250, 210, 120, 255});
        }
        // The two caps wind in opposite directions so that both face outward.
        if (end)
            tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        else
            tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    std::vector<glm::mat4> bind;
    // Each matrix takes mesh space to its bone's space: with length 4 and 2 bones, bone 1 sits at
    // y = 2, so a vertex at y = 3 lands at y = 1.
    for (int i = 0; i < bones; ++i)
        bind.push_back(glm::inverse(glm::translate(glm::mat4(1), glm::vec3(0, i * step, 0))));
    m->setVertices(std::move(v));
    m->setUV(std::move(uv));
    m->setColors(std::move(c));
    m->setTriangles(std::move(tris));
    // Normals are derived from the positions and triangles, so both are set first.
    m->recalculateNormals();
    m->setBoneWeights(std::move(w));
    m->setBindposes(std::move(bind));
    return m;
}

AudioClipPtr clickSound() {
    auto s = synth::tone(880, 0.12f, 0.4f, synth::Wave::Triangle);
    synth::mixInto(s, synth::tone(1320, 0.08f, 0.2f), 0.03f);
    // Applied after the mix, so one envelope shapes both tones together.
    synth::envelope(s, 0.005f, 0.04f, 0.5f, 0.06f);
    return synth::makeClip("click", std::move(s));
}

}  // namespace eng::demo
