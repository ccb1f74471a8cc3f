// The parts that neither walk nor hold: a hooked pincer, a bundle of spikes, five kinds of eye,
// a broad wing, a pair of feelers (one per side) and a spinneret. A held part's origin is where
// it hangs on its holder; the others sit on the body at their origin.
#include <cmath>

#include "content/creature/BodyParts.hpp"
#include "content/creature/PartShapes.hpp"

namespace content {

using namespace parts;
using eng::Color32;
using eng::WrapMode;

namespace {

// The four eye builders measure from this height, so changing it moves the five eye parts
// together.
constexpr float eyeHeight = 1.1f;  // just over the top of the head

// The whole pincer is one mesh drawn straight on the template, with no joint and no clip, so the
// jaws cannot move against each other.
eng::Ref<eng::SceneObject> claw(eng::World& world, const eng::MaterialPtr& material) {
    const Color32 shell{235, 95, 60, 255}, tip{250, 230, 200, 255};
    eng::SceneObject& t = partTemplate(world, "Claw", "Claw");
    LowPolyMesh m;
    m.blob(P(0, 0, 0.12f), {0.16f, 0.12f, 0.2f}, shell, 0.1f, 3);
    // Two jaws, each curving inward to a hooked point.
    for (int side = -1; side <= 1; side += 2) {
        // The side, −1 then +1, multiplies the x values and nothing else, which makes the second
        // jaw an exact mirror of the first.
        const float s = static_cast<float>(side);
        // Going from a to c, x runs 0.07, 0.14, 0.02 while the reach grows from 0.25 to 0.68. The
        // jaw therefore bows outward and hooks back in, leaving the two points 0.04 apart.
        const glm::vec3 a(0.07f * s, 0, 0.25f), b(0.14f * s, 0.02f, 0.5f),
            c(0.02f * s, 0.03f, 0.68f);
        m.tube(P(a.x, a.y, a.z), P(b.x, b.y, b.z), 0.07f, 0.055f, 5, shell, shell);
        m.tube(P(b.x, b.y, b.z), P(c.x, c.y, c.z), 0.055f, 0.0f, 5, shell, tip);
        // A tooth on the inner side: it starts at 0.14 × 0.8 = 0.112 from the middle and points in
        // to 0.03, just past the bend at b.
        m.tube(P(b.x * 0.8f, b.y, b.z + 0.05f), P(0.03f * s, b.y, b.z + 0.05f), 0.025f, 0, 4, tip,
               tip);
    }
    drawOn(t, m, material);
    return &t;
}

// The spikes share one mesh with their base, so they have no movement of their own.
eng::Ref<eng::SceneObject> shooting(eng::World& world, const eng::MaterialPtr& material) {
    const Color32 base{150, 60, 90, 255}, bone{245, 235, 215, 255}, point{200, 40, 50, 255};
    eng::SceneObject& t = partTemplate(world, "Shooting", "Untagged");
    LowPolyMesh m;
    m.blob(P(0, 0, 0.05f), {0.14f, 0.1f, 0.14f}, base, 0.1f, 5);
    // Five long, sharp spikes fanning forward and out.
    const float spread[5][2] = {
        {0, 0}, {-0.35f, 0.1f}, {0.35f, 0.1f}, {-0.18f, 0.3f}, {0.18f, 0.3f}};
    // Each row of the table gives a spike's lean sideways and upward; the first row, all zero, is
    // the middle spike.
    for (const auto& d : spread) {
        // The roots are spread by a fifth of the lean and the points by 0.9 of it, so the spikes
        // start bunched and fan apart. For the row {0.35, 0.1} the root is (0.07, 0.02, 0.08) and
        // the point (0.315, 0.15, 0.645).
        const glm::vec3 from(d[0] * 0.2f, d[1] * 0.2f, 0.08f);
        // Leaning sideways costs reach: 0.75 for the middle spike, 0.75 − 0.35 × 0.3 = 0.645 for
        // the outermost two.
        const glm::vec3 to(d[0] * 0.9f, 0.05f + d[1], 0.75f - std::abs(d[0]) * 0.3f);
        // The spike is split at 70 % of its length so that the last stretch can take the point
        // colour. Both tubes use radius 0.035 here; change one and a step shows at the joint.
        const glm::vec3 mid = from + (to - from) * 0.7f;
        m.tube(P(from.x, from.y, from.z), P(mid.x, mid.y, mid.z), 0.05f, 0.035f, 5, bone, bone);
        m.tube(P(mid.x, mid.y, mid.z), P(to.x, to.y, to.z), 0.035f, 0.0f, 5, point, point);
    }
    drawOn(t, m, material);
    return &t;
}

// An eye looking ahead and a little up, so its iris shows from above.
eng::Ref<eng::SceneObject> roundEye(eng::World& world, const eng::MaterialPtr& material,
                                    const char* name, float r, Color32 iris) {
    // Every offset and radius below is a multiple of r, so the eye of 0.14 and the small one of
    // 0.08 keep the same proportions.
    const Color32 white{250, 250, 245, 255}, pupil{30, 28, 40, 255};
    eng::SceneObject& t = partTemplate(world, name, "Untagged");
    LowPolyMesh m;
    m.blob(P(0, eyeHeight, 0), glm::vec3(r), white);
    // The iris is moved up and forward, and the pupil further the same way, so that each shows
    // through the layer under it. With r = 0.14 the iris sits 0.063 up and 0.077 ahead, the pupil
    // 0.084 and 0.105.
    m.blob(P(0, eyeHeight + r * 0.45f, r * 0.55f), {r * 0.6f, r * 0.5f, r * 0.6f}, iris);
    m.blob(P(0, eyeHeight + r * 0.6f, r * 0.75f), glm::vec3(r * 0.32f), pupil);
    m.gem(P(-r * 0.25f, eyeHeight + r * 0.95f, r * 0.6f), r * 0.12f, white);
    drawOn(t, m, material);
    return &t;
}

eng::Ref<eng::SceneObject> flyEye(eng::World& world, const eng::MaterialPtr& material) {
    eng::SceneObject& t = partTemplate(world, "Fly Eye", "Untagged");
    LowPolyMesh m;
    // A big faceted dome with a grid of glinting facets.
    m.blob(P(0, eyeHeight - 0.02f, 0), {0.19f, 0.15f, 0.19f}, {190, 55, 45, 255}, 0.08f, 11);
    for (int i = 0; i < 7; ++i) {
        // Seven steps of 0.9 radians end at 5.4, which leaves about 0.88 to close the circle, so
        // the ring looks even. Another count needs another step, near 2π divided by it.
        const float a = static_cast<float>(i) * 0.9f;
        m.gem(P(0.11f * std::cos(a), eyeHeight + 0.12f, 0.11f * std::sin(a)), 0.04f,
              {235, 120, 70, 255});
    }
    // One brighter gem fills the middle of the ring, 0.03 higher than the others.
    m.gem(P(0, eyeHeight + 0.15f, 0), 0.045f, {255, 170, 100, 255});
    drawOn(t, m, material);
    return &t;
}

eng::Ref<eng::SceneObject> snakeEye(eng::World& world, const eng::MaterialPtr& material) {
    eng::SceneObject& t = partTemplate(world, "Snake Eye", "Untagged");
    LowPolyMesh m;
    m.blob(P(0, eyeHeight, 0), {0.11f, 0.1f, 0.16f}, {235, 205, 40, 255});
    m.box(P(0, eyeHeight + 0.09f, 0.02f), {0.025f, 0.03f, 0.22f}, {35, 30, 20, 255});
    // The green lid is larger than the eyeball in its first and third radii but flatter in the
    // second, and sits a little lower and further back, so it frames the eye without covering it.
    m.blob(P(0, eyeHeight - 0.02f, -0.02f), {0.13f, 0.08f, 0.18f}, {120, 150, 60, 255});
    drawOn(t, m, material);
    return &t;
}

eng::Ref<eng::SceneObject> spiderEye(eng::World& world, const eng::MaterialPtr& material) {
    eng::SceneObject& t = partTemplate(world, "Spider Eye", "Untagged");
    LowPolyMesh m;
    // A cluster of glossy beads, two big and three small.
    const float beads[5][3] = {{0, 0, 0.08f},
                               {-0.1f, 0, -0.02f},
                               {0.1f, 0, -0.04f},
                               {-0.05f, 0.02f, 0.18f},
                               {0.06f, 0.02f, 0.16f}};
    for (int i = 0; i < 5; ++i) {
        // Size goes by position in the table: the first two rows are the big beads, so reordering
        // the rows changes which ones are big.
        const float r = i < 2 ? 0.075f : 0.05f;
        m.blob(P(beads[i][0], eyeHeight + beads[i][1], beads[i][2]), glm::vec3(r),
               {95, 30, 55, 255});
        // The glint is placed by the bead's own radius, up and to the left, so it stays near the
        // surface of big and small beads alike.
        m.gem(P(beads[i][0] - r * 0.3f, eyeHeight + beads[i][1] + r * 0.85f, beads[i][2]),
              r * 0.25f, {250, 210, 230, 255});
    }
    drawOn(t, m, material);
    return &t;
}

// The ribs all have negative x, so this is the wing of one side.
eng::Ref<eng::SceneObject> wing(eng::World& world, const eng::MaterialPtr& material) {
    const Color32 membrane{200, 175, 235, 255}, rib{120, 90, 160, 255};
    eng::SceneObject& t = partTemplate(world, "Wing", "Wing");
    eng::SceneObject& joint = addJoint(t, "Joint", {0, 1.05f, 0});
    LowPolyMesh m;
    // A broad membrane spread between four ribs, reaching out and back.
    const glm::vec3 root(0, 0, 0);
    const glm::vec3 ribs[5] = {{-0.35f, 0.06f, 0.15f},
                               {-1.05f, 0.04f, 0.02f},
                               {-0.95f, 0.0f, -0.35f},
                               {-0.62f, -0.02f, -0.58f},
                               {-0.18f, -0.02f, -0.5f}};
    const glm::vec3 below = P(-0.6f, -0.5f, -0.2f);
    // Five rib ends bound four panels; the loop stops at 3 because it also reads ribs[k + 1].
    for (int k = 0; k < 4; ++k) {
        const glm::vec3 a = ribs[k], b = ribs[k + 1];
        // Scaling from the root, which is the origin, pushes the midpoint outward. For k = 0 the
        // midpoint (−0.7, 0.05, 0.085) becomes about (−0.784, 0.056, 0.095).
        const glm::vec3 notch = (a + b) * 0.5f * 1.12f;  // the edge bulges a little between ribs
        m.triangle(P(root.x, root.y, root.z), P(a.x, a.y, a.z), P(notch.x, notch.y, notch.z),
                   k % 2 ? shade(membrane, 0.92f) : membrane, below);
        // The shades swap with k, so the two triangles that meet at an inner rib have the same
        // shade and the change falls at the notches.
        m.triangle(P(root.x, root.y, root.z), P(notch.x, notch.y, notch.z), P(b.x, b.y, b.z),
                   k % 2 ? membrane : shade(membrane, 0.92f), below);
    }
    // The ribs are raised 0.02 so that they lie on top of the membrane instead of sinking into it.
    for (const glm::vec3& r : ribs)
        m.tube(P(0, 0.02f, 0), P(r.x, r.y + 0.02f, r.z), 0.035f, 0.012f, 4, rib, rib);
    m.blob(P(0, 0, 0), glm::vec3(0.08f), rib);
    // Drawn on the joint, not on the template, because the clips turn the child named "Joint"; the
    // mesh swings about its root at height 1.05.
    drawOn(joint, m, material);
    auto& anim = t.addComponent<eng::Animation>();
    // Folded back along the body at rest, so the legs show; spread and flapping through a wide
    // arc in flight.
    anim.addClip(
        turnClip("stand", WrapMode::Loop, 3.0f,
                 {{"Joint", {{0, {0, -48, 0}}, {1.5f, {0, -44, -4}}, {3.0f, {0, -48, 0}}}}}));
    // First and last keys are equal, so the 0.4 s beat repeats without a jump.
    anim.addClip(
        turnClip("fly", WrapMode::Loop, 0.4f,
                 {{"Joint", {{0, {0, 0, -35}}, {0.2f, {0, 5, 35}}, {0.4f, {0, 0, -35}}}}}));
    anim.setDefaultClip("stand");
    return &t;
}

eng::Ref<eng::SceneObject> sonar(eng::World& world, const eng::MaterialPtr& material) {
    const Color32 stalk{120, 200, 170, 255}, glow{140, 255, 240, 255};
    eng::SceneObject& t = partTemplate(world, "Sonar", "Untagged");
    eng::SceneObject& root = addJoint(t, "Stalk", {0, 1.0f, 0});
    LowPolyMesh m;
    const glm::vec3 pts[4] = {
        {0, 0, 0}, {-0.18f, 0.25f, 0.2f}, {-0.42f, 0.32f, 0.42f}, {-0.64f, 0.3f, 0.58f}};
    // Each piece starts at the radius where the previous one ended: 0.04 to 0.032, then to 0.024,
    // then to 0.016.
    for (int k = 0; k < 3; ++k)
        m.tube(P(pts[k].x, pts[k].y, pts[k].z), P(pts[k + 1].x, pts[k + 1].y, pts[k + 1].z),
               0.04f - 0.008f * k, 0.032f - 0.008f * k, 5, stalk, stalk);
    m.blob(P(pts[3].x, pts[3].y, pts[3].z), glm::vec3(0.09f), glow);
    m.gem(P(pts[3].x, pts[3].y + 0.08f, pts[3].z), 0.03f, {255, 255, 255, 255});
    // The mesh hangs on the stalk joint, whose name the clips below use, so the feeler sways about
    // its foot.
    drawOn(root, m, material);
    auto& anim = t.addComponent<eng::Animation>();
    anim.addClip(turnClip("stand", WrapMode::Loop, 1.6f,
                          {{"Stalk", {{0, {0, -8, 0}}, {0.8f, {0, 8, -6}}, {1.6f, {0, -8, 0}}}}}));
    // A sweep while the sonar listens.
    anim.addClip(turnClip("rangeAttack", WrapMode::Once, 0.6f,
                          {{"Stalk", {{0, {0, 0, 0}}, {0.3f, {0, 30, -15}}, {0.6f, {0, 0, 0}}}}}));
    anim.setDefaultClip("stand");
    return &t;
}

eng::Ref<eng::SceneObject> cobweb(eng::World& world, const eng::MaterialPtr& material) {
    const Color32 bulb{215, 215, 230, 255}, band{150, 150, 175, 255}, silk{250, 250, 255, 255};
    eng::SceneObject& t = partTemplate(world, "Cobweb", "Cobweb");
    eng::SceneObject& sac = addJoint(t, "Sac", {0, 0.85f, 0});
    LowPolyMesh m;
    m.blob(P(0, 0, -0.15f), {0.22f, 0.2f, 0.3f}, bulb, 0.06f, 9);
    m.tube(P(0, 0, -0.05f), P(0, 0, -0.1f), 0.23f, 0.23f, 8, band, band);
    // The nozzle at the back, with a thread trailing from it.
    m.tube(P(0, -0.02f, -0.38f), P(0, -0.05f, -0.58f), 0.08f, 0.03f, 6, band, band);
    // The thread begins at the nozzle's end point; move one and the other has to follow.
    m.tube(P(0, -0.05f, -0.58f), P(0.05f, -0.5f, -0.9f), 0.012f, 0.006f, 3, silk, silk);
    drawOn(sac, m, material);
    auto& anim = t.addComponent<eng::Animation>();
    // A squeeze that shoots the web.
    auto squeeze = std::make_shared<eng::AnimationClip>("rangeAttack", WrapMode::Once, 0.4f);
    // This clip drives scale, not rotation. It widens and flattens the sac at 0.15 s and ends at
    // 1, so the sac is left at its normal size.
    squeeze->scale("Sac", {{0, glm::vec3(1)}, {0.15f, {1.15f, 0.85f, 1.1f}}, {0.4f, glm::vec3(1)}});
    anim.addClip(squeeze);
    anim.setPlayAutomatically(false);
    return &t;
}

}  // namespace

// The order matches otherNames in CreatureTemplates.cpp, which gathers the same parts again from a
// world that already has them. Change both together, or a part's index will depend on which way
// the list was made.
std::vector<eng::Ref<eng::SceneObject>> buildOtherParts(eng::World& world,
                                                        const eng::MaterialPtr& material) {
    return {claw(world, material),
            shooting(world, material),
            roundEye(world, material, "Eye", 0.14f, {70, 130, 230, 255}),
            flyEye(world, material),
            snakeEye(world, material),
            spiderEye(world, material),
            roundEye(world, material, "Small Eye", 0.08f, {120, 90, 60, 255}),
            wing(world, material),
            sonar(world, material),
            cobweb(world, material)};
}

// The three lists are filled by position: legs, holders, then the rest.
BodyPartTemplates buildBodyParts(eng::World& world, const eng::MaterialPtr& material) {
    return {buildLegs(world, material), buildHolders(world, material),
            buildOtherParts(world, material)};
}

}  // namespace content
