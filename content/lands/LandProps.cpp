/*
 * Models the props of a land from simple solids, with z up and the ground at z = 0. Each builder
 * fills its own LowPolyMesh with overlapping parts, then build turns them into the named mesh it
 * returns; the builders share no state, so they can be called in any order. Colours come mostly
 * from the palette, with fixed ones where a prop does not follow the land. Irregular parts take a
 * seed plus a small offset, so parts of one prop differ while the same arguments repeat the same
 * choices.
 */
#include "content/lands/LandProps.hpp"

#include <cmath>

#include "content/lands/LowPolyMesh.hpp"

namespace content::props {

namespace {

constexpr float kTau = 6.28318530718f;

// Point on a circle in the ground plane, with the angle in whole turns: 0.25 turns at radius 2
// gives about (0, 2). Loops pass i / n to space n parts evenly, and a constant added to it rotates
// the whole ring.
glm::vec2 around(float turns, float radius) {
    return {std::cos(turns * kTau) * radius, std::sin(turns * kTau) * radius};
}

}  // namespace

eng::MeshPtr mountain(const LandPalette& p, MountainStyle style) {
    LowPolyMesh m;
    using F = LowPolyMesh::Frustum;
    const eng::Color32 dark = shade(p.rock, 0.85f);
    if (style == MountainStyle::Mesa) {
        // A low, wide butte of layered sandstone with a fallen block at its foot; wide enough
        // that neighbours merge into a ridge, low enough to read as rock from high above.
        m.frustum(F{.sides = 9,
                    .r0 = 1.45f,
                    .h0 = 0,
                    .r1 = 1.2f,
                    .h1 = 0.6f,
                    .jitter = 0.15f,
                    .seed = p.seed},
                  dark, dark);
        // Starts at the radius and height where the lower tier ends, 1.2 and 0.6; change both
        // tiers together or a step or gap opens between them.
        m.frustum(F{.sides = 9,
                    .r0 = 1.2f,
                    .h0 = 0.6f,
                    .r1 = 0.95f,
                    .h1 = 1.3f,
                    .turn = 0.2f,
                    .jitter = 0.15f,
                    .seed = p.seed + 1},
                  p.rock, p.rockTop);
        // The top block stands at the second tier's height, 1.3. Its centre is 0.32 off the axis,
        // so with radius 0.6 it reaches 0.92, just within the 0.95 rim before jitter.
        m.frustum(F{.center = {-0.25f, 0.2f},
                    .sides = 6,
                    .r0 = 0.6f,
                    .h0 = 1.3f,
                    .r1 = 0.4f,
                    .h1 = 1.75f,
                    .jitter = 0.2f,
                    .seed = p.seed + 3},
                  p.rock, p.rockTop);
        m.blob({0.95f, -0.8f, 0.2f}, {0.4f, 0.35f, 0.3f}, dark, 0.25f, p.seed + 2);
        return m.build("Mesa");
    }
    // A main peak in two tiers and two smaller ones leaning on it.
    const eng::Color32 cap =
        style == MountainStyle::SnowPeaks ? eng::Color32{246, 250, 255, 255} : p.rockTop;
    m.frustum(F{.sides = 7,
                .r0 = 1.3f,
                .h0 = 0,
                .r1 = 0.75f,
                .h1 = 1.3f,
                .jitter = 0.18f,
                .seed = p.seed},
              p.rock, p.rock);
    // Continues from the lower tier's top, radius 0.75 at height 1.3, and closes to a point
    // because r1 is 0.
    m.frustum(F{.sides = 7,
                .r0 = 0.75f,
                .h0 = 1.3f,
                .r1 = 0,
                .h1 = 3.0f,
                .turn = 0.3f,
                .jitter = 0.15f,
                .seed = p.seed + 1},
              cap, cap);
    // This centre is about 0.85 from the axis, so the 0.7 radius overlaps the main peak's 1.3 base
    // and reaches out to about 1.55, past the 1 unit from a cell's centre to its side.
    m.frustum(F{.center = {0.65f, 0.55f},
                .sides = 6,
                .r0 = 0.7f,
                .h0 = 0,
                .r1 = 0,
                .h1 = 1.8f,
                .jitter = 0.2f,
                .seed = p.seed + 2},
              dark, dark);
    m.frustum(F{.center = {-0.7f, -0.45f},
                .sides = 5,
                .r0 = 0.6f,
                .h0 = 0,
                .r1 = 0,
                .h1 = 1.4f,
                .turn = 0.5f,
                .jitter = 0.2f,
                .seed = p.seed + 3},
              shade(p.rock, 0.95f), shade(p.rock, 0.95f));
    return m.build("Mountain");
}

eng::MeshPtr fruitTree(const LandPalette& p, TreeStyle style) {
    LowPolyMesh m;
    if (style == TreeStyle::Pine) {
        m.tube({0, 0, 0}, {0, 0, 1.0f}, 0.18f, 0.14f, 5, p.wood, p.wood);
        using F = LowPolyMesh::Frustum;
        // The three cones overlap in height, 0.7 to 2.0, 1.5 to 2.7 and 2.2 to 3.3, so each hides
        // the point of the one below. The trunk ends at 1.0, inside the lowest.
        m.frustum(F{.sides = 7, .r0 = 1.05f, .h0 = 0.7f, .r1 = 0, .h1 = 2.0f, .seed = p.seed},
                  p.leafDark, p.leafDark);
        m.frustum(F{.sides = 7,
                    .r0 = 0.8f,
                    .h0 = 1.5f,
                    .r1 = 0,
                    .h1 = 2.7f,
                    .turn = 0.4f,
                    .seed = p.seed + 1},
                  p.leaf, p.leaf);
        m.frustum(F{.sides = 6, .r0 = 0.5f, .h0 = 2.2f, .r1 = 0, .h1 = 3.3f, .seed = p.seed + 2},
                  shade(p.leaf, 1.1f), shade(p.leaf, 1.1f));
        for (int i = 0; i < 5; ++i)
            m.gem({around(i / 5.0f + 0.1f, 0.78f), 1.3f}, 0.13f, p.fruit);
        return m.build("PineTree");
    }
    if (style == TreeStyle::Palm) {
        // A bent trunk in three pieces, fronds spread from the top, fruit under them.
        const glm::vec3 a{0, 0, 0}, b{0.15f, 0.1f, 1.0f}, c{0.35f, 0.2f, 1.9f},
            top{0.5f, 0.3f, 2.6f};
        // Consecutive pieces share an end point and a radius there, which keeps the bent trunk
        // continuous.
        m.tube(a, b, 0.2f, 0.17f, 5, p.wood, p.wood);
        m.tube(b, c, 0.17f, 0.14f, 5, shade(p.wood, 1.1f), p.wood);
        m.tube(c, top, 0.14f, 0.12f, 5, p.wood, p.wood);
        for (int i = 0; i < 7; ++i) {
            // Seven is odd, so the alternating colours do not close the circle: fronds 6 and 0 are
            // neighbours and both dark.
            const glm::vec2 dir = around(i / 7.0f, 1.0f);
            m.leaf(top, dir, 1.4f, 0.5f, -0.5f, i % 2 ? p.leaf : p.leafDark);
        }
        for (int i = 0; i < 4; ++i)
            m.gem(top + glm::vec3(around(i / 4.0f + 0.12f, 0.22f), -0.2f), 0.13f, p.fruit);
        return m.build("PalmTree");
    }
    // The trunk ends at 1.5, above the main crown's underside at about 1.35, and the branch below
    // ends inside the second crown, so neither end shows.
    m.tube({0, 0, 0}, {0, 0, 1.5f}, 0.2f, 0.14f, 5, p.wood, p.wood);
    m.tube({0, 0, 1.1f}, {0.45f, 0.3f, 1.7f}, 0.1f, 0.07f, 4, p.wood, p.wood);
    m.blob({0, 0, 2.1f}, {1.05f, 1.05f, 0.75f}, p.leaf, 0.12f, p.seed);
    m.blob({0.45f, 0.35f, 2.0f}, {0.6f, 0.6f, 0.5f}, p.leafDark, 0.15f, p.seed + 1);
    // The remainders by 2 and 3 pair differently for all six fruits: radii 0.6 and 0.75 combine
    // with heights 2.55, 2.65 and 2.75 without a repeat.
    for (int i = 0; i < 6; ++i)
        m.gem({around(i / 6.0f, 0.6f + 0.15f * (i % 2)), 2.55f + 0.1f * (i % 3)}, 0.14f, p.fruit);
    return m.build("FruitTree");
}

// Both forms end in the same ring of berries at height 0.85, so a change to either body has to
// keep them from being buried or left hanging. Seed offsets 5 to 7 are used by neither the
// mountain, the tree nor the fruit.
eng::MeshPtr bush(const LandPalette& p, bool bigLeaves) {
    LowPolyMesh m;
    if (bigLeaves) {
        for (int i = 0; i < 8; ++i)
            m.leaf({0, 0, 0.1f}, around(i / 8.0f + 0.05f, 1.0f), 0.95f + 0.15f * (i % 2), 0.45f,
                   0.55f, i % 2 ? p.leaf : p.leafDark);
        m.blob({0, 0, 0.35f}, {0.35f, 0.35f, 0.3f}, p.leafDark, 0.1f, p.seed + 5);
    } else {
        m.blob({0, 0, 0.45f}, {0.7f, 0.7f, 0.45f}, p.leaf, 0.15f, p.seed + 5);
        m.blob({0.35f, -0.3f, 0.35f}, {0.45f, 0.45f, 0.35f}, p.leafDark, 0.15f, p.seed + 6);
        m.blob({-0.35f, 0.3f, 0.35f}, {0.45f, 0.45f, 0.35f}, shade(p.leaf, 1.08f), 0.15f,
               p.seed + 7);
    }
    for (int i = 0; i < 6; ++i)
        m.gem({around(i / 6.0f + 0.08f, 0.3f + 0.2f * (i % 2)), 0.85f}, 0.1f, p.berry);
    return m.build("Bush");
}

eng::MeshPtr fruit(const LandPalette& p) {
    LowPolyMesh m;
    // The centre height equals the vertical radius, so the fruit rests on the ground.
    m.blob({0, 0, 0.25f}, {0.28f, 0.28f, 0.25f}, p.fruit, 0.08f, p.seed + 9);
    m.blob({0.25f, -0.2f, 0.18f}, {0.18f, 0.18f, 0.16f}, shade(p.fruit, 0.9f), 0.08f, p.seed + 10);
    m.tube({0, 0, 0.48f}, {0.05f, 0.03f, 0.6f}, 0.03f, 0.02f, 3, p.wood, p.wood);
    m.leaf({0.05f, 0.03f, 0.55f}, {1, 0.4f}, 0.25f, 0.12f, 0.02f, p.leaf);
    return m.build("Fruit");
}

// The seed comes from the caller instead of the palette, so one land can have several differently
// shaped stones. The small stone uses seed + 1: seeds 4 and 5 would both use 5 for one of their
// stones.
eng::MeshPtr rock(const LandPalette& p, uint32_t seed) {
    LowPolyMesh m;
    // Centred lower than its vertical radius, so the stone is partly sunk into the ground.
    m.blob({0, 0, 0.12f}, {0.55f, 0.42f, 0.32f}, p.rock, 0.25f, seed);
    m.blob({0.45f, 0.3f, 0.05f}, {0.25f, 0.22f, 0.18f}, shade(p.rock, 0.9f), 0.25f, seed + 1);
    return m.build("Rock");
}

eng::MeshPtr flowers(const LandPalette& p) {
    LowPolyMesh m;
    const glm::vec2 spots[4] = {{-0.35f, -0.2f}, {0.3f, -0.35f}, {0.1f, 0.35f}, {-0.4f, 0.4f}};
    for (int f = 0; f < 4; ++f) {
        // Stems grow from 0.25 to 0.4 over the four flowers. Each flower is also turned by a
        // further 0.1, half the 0.2 between petals, so successive flowers do not line up.
        const glm::vec3 heart{spots[f], 0.25f + 0.05f * f};
        m.tube({spots[f], 0}, heart, 0.03f, 0.02f, 3, p.leafDark, p.leafDark);
        for (int i = 0; i < 5; ++i)
            m.leaf(heart, around(i / 5.0f + 0.1f * f, 1.0f), 0.2f, 0.14f, 0.02f,
                   f == 3 ? shade(p.flower, 1.3f) : p.flower);
        m.gem(heart + glm::vec3(0, 0, 0.02f), 0.06f, p.flowerMiddle);
    }
    m.leaf({0, 0, 0.02f}, {1, 0.3f}, 0.45f, 0.18f, 0.05f, p.leaf);
    m.leaf({0, 0, 0.02f}, {-0.6f, -1}, 0.4f, 0.16f, 0.05f, p.leafDark);
    return m.build("Flowers");
}

eng::MeshPtr grassTuft(eng::Color32 color) {
    LowPolyMesh m;
    for (int i = 0; i < 9; ++i) {
        // Roots lie 0.12 to 0.22 from the centre and tips 0.25 to 0.35, so every blade leans
        // outwards.
        const glm::vec2 base = around(i / 9.0f, 0.12f + 0.05f * (i % 3));
        const glm::vec2 lean = around(i / 9.0f + 0.03f, 0.25f + 0.1f * (i % 2));
        // A quarter turn from the root's direction, so the blade's base runs across the radius and
        // is 0.12 wide.
        const glm::vec2 side = around(i / 9.0f + 0.25f, 0.06f);
        m.triangle({base - side, 0}, {base + side, 0}, {base + lean, 0.45f + 0.1f * (i % 3)},
                   shade(color, i % 2 ? 0.9f : 1.05f), {0, 0, -1});
    }
    return m.build("GrassTuft");
}

eng::MeshPtr log(const LandPalette& p) {
    LowPolyMesh m;
    const eng::Color32 cut = shade(p.wood, 1.45f);
    // The axis lies at height 0.2, equal to the thicker end's radius, so the log rests on the
    // ground.
    m.tube({-0.7f, -0.15f, 0.2f}, {0.7f, 0.2f, 0.2f}, 0.2f, 0.19f, 6, p.wood, cut);
    // The radii are swapped along with the ends to follow the same taper; this run puts the cut
    // colour on the end the first one leaves without it.
    m.tube({0.7f, 0.2f, 0.2f}, {-0.7f, -0.15f, 0.2f}, 0.19f, 0.2f, 6, p.wood, cut);  // far cap
    m.leaf({0.1f, 0.05f, 0.38f}, {0.3f, 1}, 0.3f, 0.15f, 0.03f, p.leaf);
    return m.build("Log");
}

eng::MeshPtr stump(const LandPalette& p) {
    LowPolyMesh m;
    m.frustum({.sides = 7,
               .r0 = 0.38f,
               .h0 = 0,
               .r1 = 0.3f,
               .h1 = 0.45f,
               .jitter = 0.08f,
               .seed = p.seed},
              p.wood, shade(p.wood, 1.25f));
    // Roots start at radius 0.25, inside the 0.38 base, so their thick ends are hidden, and they
    // taper down to the ground at 0.6.
    for (int i = 0; i < 3; ++i)
        m.tube({around(i / 3.0f, 0.25f), 0.05f}, {around(i / 3.0f, 0.6f), 0}, 0.08f, 0.03f, 4,
               shade(p.wood, 0.85f), p.wood);
    return m.build("Stump");
}

eng::MeshPtr fern(const LandPalette& p) {
    LowPolyMesh m;
    // Leaves 6 and 0 meet in the same lighter green, as the count is odd.
    for (int i = 0; i < 7; ++i)
        m.leaf({0, 0, 0.05f}, around(i / 7.0f, 1.0f), 0.75f, 0.22f, 0.45f,
               i % 2 ? p.leaf : shade(p.leaf, 1.15f));
    return m.build("Fern");
}

eng::MeshPtr cactus(const LandPalette& p) {
    LowPolyMesh m;
    // A fixed green, because the palette's leaf colour varies by land; only the flower on top
    // follows the palette.
    const eng::Color32 green{70, 150, 80, 255};
    m.tube({0, 0, 0}, {0, 0, 0.7f}, 0.26f, 0.2f, 6, green, shade(green, 1.2f));
    // Each arm starts 0.18 from the axis, inside the trunk, which is still about 0.23 thick there.
    // Its upright piece begins at the elbow with the same radius, so the joint closes.
    m.tube({0.18f, 0, 0.3f}, {0.46f, 0, 0.35f}, 0.11f, 0.1f, 5, green, green);
    m.tube({0.46f, 0, 0.35f}, {0.46f, 0, 0.62f}, 0.1f, 0.08f, 5, green, shade(green, 1.2f));
    m.tube({-0.18f, 0, 0.4f}, {-0.4f, 0.05f, 0.42f}, 0.1f, 0.09f, 5, green, green);
    m.tube({-0.4f, 0.05f, 0.42f}, {-0.4f, 0.05f, 0.64f}, 0.09f, 0.07f, 5, green,
           shade(green, 1.2f));
    m.gem({0, 0, 0.74f}, 0.07f, p.flower);
    return m.build("Cactus");
}

eng::MeshPtr dryShrub(const LandPalette& p) {
    LowPolyMesh m;
    const eng::Color32 twig = shade(p.wood, 1.25f);
    for (int i = 0; i < 7; ++i) {
        const glm::vec3 tip{around(i / 7.0f, 0.5f + 0.1f * (i % 2)), 0.35f + 0.1f * (i % 3)};
        // An end radius of 0 sharpens the twig to a point, which the gem then covers.
        m.tube({0, 0, 0}, tip, 0.05f, 0, 3, twig, twig);
        // Tips 0, 3 and 6 stay bare in the twig's colour; the other four get the leaf colour.
        m.gem(tip, 0.05f, i % 3 ? p.leaf : twig);
    }
    return m.build("DryShrub");
}

eng::MeshPtr iceCrystals() {
    LowPolyMesh m;
    const eng::Color32 ice{170, 220, 245, 255};
    // End radius 0 makes each crystal a spike. The two side ones start close to the main one's
    // foot and lean away from it.
    m.tube({0, 0, 0}, {0.1f, 0.05f, 0.75f}, 0.2f, 0, 5, ice, ice);
    m.tube({0.2f, -0.1f, 0}, {0.55f, -0.25f, 0.45f}, 0.15f, 0, 5, shade(ice, 1.1f), ice);
    m.tube({-0.15f, 0.15f, 0}, {-0.45f, 0.35f, 0.4f}, 0.13f, 0, 5, shade(ice, 0.92f), ice);
    return m.build("IceCrystals");
}

eng::MeshPtr mushroom(const LandPalette& p) {
    LowPolyMesh m;
    const eng::Color32 cap{156, 110, 70, 255};
    const float h = 0.38f;
    m.tube({0, 0, 0}, {0, 0, h}, 0.09f, 0.08f, 6, p.mushroomStem, p.mushroomStem);
    // The cap starts 0.08 below the stem's top and ends 0.14 above it, so the stem's end stays
    // hidden. Raising h moves both together.
    m.frustum({.sides = 8, .r0 = 0.4f, .h0 = h - 0.08f, .r1 = 0.3f, .h1 = h + 0.14f},
              shade(cap, 0.9f), cap);
    return m.build("Mushroom");
}

eng::MeshPtr toadstool(const LandPalette& p) {
    // The same in every land, and unlike anything wholesome: a tall violet cone of a cap set
    // with acid-green spikes, and a green ring around the stem.
    LowPolyMesh m;
    const eng::Color32 cap{150, 50, 200, 255}, acid{175, 255, 40, 255};
    const float h = 0.5f;
    m.tube({0, 0, 0}, {0, 0, h}, 0.07f, 0.06f, 6, p.mushroomStem, p.mushroomStem);
    // The ring narrows to 0.07 at its top, close to the stem's own radius, so it sits tight around
    // it.
    m.frustum({.sides = 6, .r0 = 0.2f, .h0 = 0.2f, .r1 = 0.07f, .h1 = 0.26f}, acid, acid);
    m.frustum({.sides = 7, .r0 = 0.34f, .h0 = h - 0.06f, .r1 = 0, .h1 = h + 0.36f},
              shade(cap, 0.85f), cap);
    for (int i = 0; i < 5; ++i) {
        const glm::vec2 at = around(i / 5.0f + 0.1f, 0.2f);
        // At this height the cap is about 0.23 in radius, so a root at 0.2 is just under its
        // surface. Move the spikes whenever the cap's slope changes, or they sink in or come
        // loose.
        const glm::vec3 root{at, h + 0.08f};
        m.tube(root, root + glm::vec3(at * 0.9f, 0.16f), 0.05f, 0, 4, acid, acid);
    }
    // Begins below the cap's point at h + 0.36 and so grows out of it.
    m.tube({0, 0, h + 0.3f}, {0, 0, h + 0.5f}, 0.05f, 0, 4, acid, acid);
    return m.build("Toadstool");
}

}  // namespace content::props
