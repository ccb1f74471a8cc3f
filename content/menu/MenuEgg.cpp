/*
 * Builds the menu's egg and its nest from code: meshes, a painted shell texture, a tap collider
 * and two animation clips. Both shell halves take their points from one surface function and one
 * crack function, so their open rims meet exactly. The collider is made from the same two meshes,
 * merged and enlarged. Up is -z throughout, so heights are negated on the way into a vertex. The
 * birth clip finds the top half by its object name, which ties the clip to the hierarchy built at
 * the end.
 */
#include "content/menu/MenuEgg.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/lands/LowPolyMesh.hpp"
#include "engine/anim/Animation.hpp"
#include "engine/core/World.hpp"
#include "engine/physics3d/MeshCollider.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace content {

namespace {

constexpr int eggSides = 28;
constexpr int eggRings = 18;
constexpr float eggRadius = 0.9f;
constexpr float eggHeight = 2.3f;
constexpr float crackAt = 0.42f;  // of the way down from the top, in polar angle

// The shell's point at polar angle phi (0 top, pi bottom) and turn theta; the top is narrower.
glm::vec3 shellPoint(float phi, float theta) {
    // The cosine term thins the upper part and widens the lower: at phi = pi/4 the radius is about
    // 0.56, at 3pi/4 about 0.71. Height runs from 2.3 at phi 0 down to 0 at pi, so the egg's
    // origin is its lowest point.
    const float r = eggRadius * std::sin(phi) * (1.0f - 0.16f * std::cos(phi));
    const float h = eggHeight * (1.0f + std::cos(phi)) * 0.5f;
    return {r * std::cos(theta), r * std::sin(theta), -h};
}

// The crack's polar angle at ring column i: a zigzag both halves share.
float crackPhi(int i) {
    // Even columns lie at 0.47 pi and odd ones at 0.37 pi. eggSides must stay even: column 28 then
    // gets the same angle as column 0 and the zigzag closes at the seam.
    return glm::pi<float>() * (crackAt + (i % 2 == 0 ? 0.05f : -0.05f));
}

// Speckles: a cream shell with soft brown spots of a few sizes.
eng::TexturePtr shellTexture() {
    constexpr int side = 128;
    auto tex = std::make_shared<eng::Texture>(side, side);
    // A fixed seed gives the same speckles on every run.
    uint32_t s = 9731;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) & 0xffff;
    };
    std::vector<float> spot(side * side, 0);
    for (int k = 0; k < 90; ++k) {
        // The radius lies between 1.5 and 5.4 pixels, so the window of 6 pixels each way below
        // holds the whole spot.
        const float cx = next() % side, cy = next() % side, r = 1.5f + (next() % 40) / 10.0f;
        for (int y = -6; y <= 6; ++y)
            for (int x = -6; x <= 6; ++x) {
                const float d = std::sqrt(float(x * x + y * y)) / r;
                if (d >= 1) continue;
                // Spots wrap round the texture's edges, so none is cut off at the seam. Adding
                // side keeps the left operand of % from going negative: cx 2 with x -6 gives 124.
                const int px = (int(cx) + x + side) % side, py = (int(cy) + y + side) % side;
                // Taking the maximum keeps overlapping spots from adding up to a darker patch.
                spot[py * side + px] = std::max(spot[py * side + px], 1 - d * d);
            }
    }
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float a = std::min(1.0f, spot[y * side + x] * 1.4f);
            const float grain = (next() % 12) / 255.0f;
            // Blends from base at a = 0 to dark at a = 1. One grain value serves all three
            // channels of a pixel, so it changes the brightness and hardly the hue.
            auto mix = [&](float base, float dark) {
                return static_cast<uint8_t>(
                    255 * std::clamp(base + grain - (base - dark) * a, 0.0f, 1.0f));
            };
            tex->setPixel(x, y, {mix(0.96f, 0.55f), mix(0.9f, 0.38f), mix(0.78f, 0.26f), 255});
        }
    tex->apply();
    return tex;
}

// One half of the shell: rings from phi0 to phi1, the crack ring zigzagging at the open end.
eng::MeshPtr shellHalf(bool top) {
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> t;
    // The top gets 18 * 2 / 5 = 7 rings in whole numbers and the bottom the other 11.
    const int rings = top ? eggRings * 2 / 5 : eggRings - eggRings * 2 / 5;
    // Both loops include their last value. The extra column repeats the first one's place with u =
    // 1, so the texture does not run backwards across the last strip.
    for (int j = 0; j <= rings; ++j)
        for (int i = 0; i <= eggSides; ++i) {
            const float f = float(j) / rings;
            const float crack = crackPhi(i);
            // The top ends on the crack at f = 1 and the bottom starts on it at f = 0, which gives
            // both rims the same points.
            const float phi = top ? f * crack : crack + f * (glm::pi<float>() - crack);
            const float theta = 2 * glm::pi<float>() * i / eggSides;
            v.push_back(shellPoint(phi, theta));
            uv.push_back({float(i) / eggSides, 1 - phi / glm::pi<float>()});
        }
    const uint32_t row = eggSides + 1;
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < eggSides; ++i) {
            // With rows of 29 vertices, the first cell has a = 0, b = 1, c = 29, d = 30 and yields
            // triangles 0, 29, 1 and 1, 29, 30. Both halves keep this winding, so they face the
            // same way.
            const uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            t.insert(t.end(), {a, c, b, b, c, d});
        }
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = top ? "EggTop" : "EggBottom";
    mesh->setVertices(std::move(v));
    mesh->setUV(std::move(uv));
    mesh->setTriangles(std::move(t));
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

// A ring of straw and twigs the egg sits in.
eng::MeshPtr nestMesh() {
    LowPolyMesh m;
    const eng::Color32 straw{196, 150, 82, 255}, dark{150, 104, 52, 255};
    for (int k = 0; k < 22; ++k) {
        const float a = 2 * glm::pi<float>() * k / 22;
        const glm::vec2 d{std::cos(a), std::sin(a)};
        // Each straw lies along the tangent and is about 1 long, while neighbours start only about
        // 0.33 apart, so the straws overlap into a closed ring.
        const glm::vec2 side{-d.y, d.x};
        const glm::vec2 p = d * 1.15f;
        m.tube({p - side * 0.5f, 0.15f + 0.08f * (k % 3)},
               {p + side * 0.5f, 0.2f + 0.06f * (k % 2)}, 0.12f, 0.1f, 5, k % 2 ? straw : dark,
               straw);
    }
    m.frustum({.center = {0, 0}, .sides = 12, .r0 = 1.35f, .h0 = 0, .r1 = 1.0f, .h1 = 0.12f}, dark,
              shade(straw, 0.8f));
    return m.build("Nest");
}

// Rests for 1.8 seconds, then rocks with shrinking swings. The last key is back at zero, so the
// repeat at 3.2 seconds starts without a jump.
eng::ClipPtr wobbleClip() {
    auto clip = std::make_shared<eng::AnimationClip>("wobble", eng::WrapMode::Loop, 3.2f);
    eng::Curve<glm::vec3> e;
    e.add(0, {0, 0, 0});
    e.add(1.8f, {0, 0, 0});
    e.add(2.0f, {6, 2, 0});
    e.add(2.25f, {-5, -2, 0});
    e.add(2.5f, {3, 1, 0});
    e.add(2.75f, {-1, 0, 0});
    e.add(3.0f, {0, 0, 0});
    clip->eulerAngles("", std::move(e));
    return clip;
}

eng::ClipPtr birthClip() {
    auto clip = std::make_shared<eng::AnimationClip>("birth", eng::WrapMode::Once, 2.0f);
    eng::Curve<glm::vec3> e;
    e.add(0, {0, 0, 0});
    const float shakes[] = {7, -8, 10, -11, 12, -12, 9, -6};
    // Shakes fall every 0.12 seconds, from 0.12 to 0.96. The second axis reads the same table
    // backwards at 0.4 strength: the first key is 7 and -2.4.
    for (int i = 0; i < 8; ++i)
        e.add(0.12f * (i + 1), {shakes[i], shakes[7 - i] * 0.4f, 0});
    e.add(1.1f, {0, 0, 0});
    e.add(2.0f, {0, 0, 0});
    clip->eulerAngles("", std::move(e));
    eng::Curve<glm::vec3> squash;
    squash.add(0, glm::vec3(1));
    squash.add(1.0f, {1.06f, 1.06f, 0.94f});
    squash.add(1.15f, {0.96f, 0.96f, 1.05f});
    squash.add(1.3f, glm::vec3(1));
    clip->scale("", std::move(squash));
    eng::Curve<glm::vec3> lift;
    lift.add(0, {0, 0, 0});
    // The zero key at 1.1 holds the top half in place until the shaking is over; without it the
    // lift would begin at once. "Top" must match the child's name in buildEgg.
    lift.add(1.1f, {0, 0, 0});
    lift.add(1.5f, {0.4f, -0.3f, -1.6f});
    lift.add(2.0f, {1.2f, -0.8f, -0.6f});
    clip->position("Top", std::move(lift));
    eng::Curve<glm::vec3> spin;
    spin.add(0, {0, 0, 0});
    spin.add(1.1f, {0, 0, 0});
    spin.add(2.0f, {-70, 50, 30});
    clip->eulerAngles("Top", std::move(spin));
    return clip;
}

}  // namespace

eng::Animation& buildEgg(eng::World& world, glm::vec3 at) {
    eng::SceneObject& nest = world.create("Nest");
    nest.node().setPosition(at);
    nest.addComponent<eng::MeshRenderer>(nestMesh(), eng::makeMaterial("Nest", {1, 1, 1, 1}));

    eng::SceneObject& egg = world.create("Jajo");
    // Raised by 0.12, the height of the nest's inner rim.
    egg.node().setPosition(at + glm::vec3(0, 0, -0.12f));
    auto material = eng::makeMaterial("Shell", {1, 1, 1, 1}, shellTexture());
    const eng::MeshPtr top = shellHalf(true);
    const eng::MeshPtr bottom = shellHalf(false);
    egg.createChild("Bottom").addComponent<eng::MeshRenderer>(bottom, material);
    egg.createChild("Top").addComponent<eng::MeshRenderer>(top, material);

    // The tap target: the whole shell, slightly larger than it looks.
    std::vector<glm::vec3> v;
    std::vector<uint32_t> t;
    for (const eng::MeshPtr& half : {top, bottom}) {
        // Indices of the second half must be shifted past the first half's vertices, which are 8 *
        // 29 = 232 for the top.
        const auto base = static_cast<uint32_t>(v.size());
        // Scaling is about the egg's lowest point, so the target grows outward and upward, to a
        // height of about 2.65, and not below the base.
        for (const glm::vec3& p : half->vertices())
            v.push_back(p * 1.15f);
        for (uint32_t i : half->triangles())
            t.push_back(base + i);
    }
    egg.addComponent<eng::MeshCollider>().setMesh(std::move(v), std::move(t));

    auto& anim = egg.addComponent<eng::Animation>();
    anim.addClip(wobbleClip());
    anim.addClip(birthClip());
    anim.play("wobble");
    return anim;
}

}  // namespace content
