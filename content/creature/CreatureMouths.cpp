// The two mouths, drawn in the head's frame (snout toward −y, up is −z; LowPolyMesh points are
// (x, y, height)): a meat eater's muzzle with two hooked white mandibles that snap shut across
// the front, and a plant eater's round, soft beak whose lips part.
#include <cmath>

#include "content/creature/BodyParts.hpp"
#include "content/creature/PartShapes.hpp"
#include "engine/core/World.hpp"

namespace content {

using namespace parts;
using eng::Color32;
using eng::WrapMode;

namespace {

// One mandible for side s (−1 left, +1 right), from its root out, forward and in to a point.
LowPolyMesh mandible(float s) {
    const Color32 bone{250, 244, 225, 255}, tip{205, 60, 55, 255};
    LowPolyMesh m;
    const glm::vec3 a(0, 0, 0), b(0.16f * s, -0.22f, 0.0f), c(-0.1f * s, -0.46f, -0.01f);
    m.blob(a, glm::vec3(0.07f), bone);
    m.tube(a, b, 0.06f, 0.05f, 5, bone, bone);
    m.tube(b, c, 0.05f, 0.0f, 5, bone, tip);
    // A tooth on the inner edge.
    m.tube(b * 0.8f, glm::vec3(0.02f * s, -0.26f, 0), 0.03f, 0, 4, bone, bone);
    return m;
}

eng::Ref<eng::SceneObject> meatMouth(eng::World& world, const eng::MaterialPtr& material) {
    eng::SceneObject& t = world.createTemplate("Meat Mouth");
    world.registerTemplate("Mouth/Meat", t);
    LowPolyMesh muzzle;
    muzzle.blob({0, -0.05f, -0.02f}, {0.16f, 0.12f, 0.06f}, {165, 55, 50, 255}, 0.08f, 5);
    muzzle.blob({0, -0.14f, -0.02f}, {0.09f, 0.05f, 0.04f}, {120, 30, 40, 255});
    drawOn(t, muzzle, material);
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        eng::SceneObject& j = addJoint(t, side < 0 ? "Left" : "Right", {0.12f * s, -0.1f, 0.0f});
        drawOn(j, mandible(s), material);
    }
    // Wide open, then snapped shut across the front, then back to rest.
    auto& anim = t.addComponent<eng::Animation>();
    anim.addClip(turnClip(
        "bite", WrapMode::Once, 0.3f,
        {{"Left", {{0, {0, 0, 0}}, {0.1f, {0, 0, 30}}, {0.18f, {0, 0, -25}}, {0.3f, {0, 0, 0}}}},
         {"Right",
          {{0, {0, 0, 0}}, {0.1f, {0, 0, -30}}, {0.18f, {0, 0, 25}}, {0.3f, {0, 0, 0}}}}}));
    anim.setPlayAutomatically(false);
    return &t;
}

eng::Ref<eng::SceneObject> plantMouth(eng::World& world, const eng::MaterialPtr& material) {
    const Color32 beak{150, 215, 120, 255}, lip{105, 180, 95, 255};
    eng::SceneObject& t = world.createTemplate("Plant Mouth");
    world.registerTemplate("Mouth/Plant", t);
    eng::SceneObject& upper = addJoint(t, "Upper", {0, 0.02f, -0.02f});
    LowPolyMesh u;
    u.blob({0, -0.12f, 0.05f}, {0.17f, 0.16f, 0.06f}, beak, 0.04f, 3);
    u.blob({0, -0.25f, 0.04f}, {0.08f, 0.05f, 0.04f}, shade(beak, 1.15f));
    drawOn(upper, u, material);
    eng::SceneObject& lower = addJoint(t, "Lower", {0, 0.02f, 0.04f});
    LowPolyMesh l;
    l.blob({0, -0.1f, -0.03f}, {0.15f, 0.13f, 0.05f}, lip, 0.04f, 4);
    drawOn(lower, l, material);
    // The lips part and close softly, twice, as on a mouthful of leaves.
    auto& anim = t.addComponent<eng::Animation>();
    anim.addClip(turnClip("bite", WrapMode::Once, 0.5f,
                          {{"Upper",
                            {{0, {0, 0, 0}},
                             {0.12f, {22, 0, 0}},
                             {0.25f, {0, 0, 0}},
                             {0.37f, {15, 0, 0}},
                             {0.5f, {0, 0, 0}}}},
                           {"Lower",
                            {{0, {0, 0, 0}},
                             {0.12f, {-18, 0, 0}},
                             {0.25f, {0, 0, 0}},
                             {0.37f, {-12, 0, 0}},
                             {0.5f, {0, 0, 0}}}}}));
    anim.setPlayAutomatically(false);
    return &t;
}

}  // namespace

std::vector<eng::Ref<eng::SceneObject>> buildMouths(eng::World& world,
                                                    const eng::MaterialPtr& material) {
    return {meatMouth(world, material), plantMouth(world, material)};
}

}  // namespace content
