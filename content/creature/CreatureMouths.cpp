// The two mouths, drawn in the head's frame (snout toward −y, up is −z): a meat eater's jaws,
// red inside with sharp white teeth, and a plant eater's round, soft beak.
#include <cmath>

#include "content/creature/BodyParts.hpp"
#include "content/creature/PartShapes.hpp"
#include "engine/core/World.hpp"

namespace content {

using namespace parts;
using eng::Color32;
using eng::WrapMode;

namespace {

// One jaw: up = +1 for the upper jaw, −1 for the lower one. LowPolyMesh points here are
// (x, y, height) of the head's frame.
LowPolyMesh jaw(float up, bool meat) {
    LowPolyMesh m;
    if (meat) {
        const Color32 gum{175, 45, 55, 255}, tooth{250, 248, 235, 255};
        const glm::vec3 inside(0, 0.0f, 0);
        m.quad({-0.17f, 0.02f, 0}, {0.17f, 0.02f, 0}, {0.09f, -0.22f, 0.02f * up},
               {-0.09f, -0.22f, 0.02f * up}, gum, {0, -0.1f, 0.1f * up});
        m.quad({-0.17f, 0.02f, 0.07f * up}, {0.17f, 0.02f, 0.07f * up}, {0.09f, -0.22f, 0.06f * up},
               {-0.09f, -0.22f, 0.06f * up}, shade(gum, 0.8f), inside);
        // Teeth along the rim, pointing at the other jaw.
        for (int k = 0; k < 5; ++k) {
            const float x = -0.14f + 0.07f * static_cast<float>(k);
            const float y = -0.2f + 0.03f * std::abs(static_cast<float>(k - 2));
            m.tube({x, y + 0.04f, 0.01f * up}, {x, y + 0.05f, -0.09f * up}, 0.022f, 0, 4, tooth,
                   tooth);
        }
    } else {
        const Color32 beak{150, 210, 120, 255}, lip{110, 180, 95, 255};
        m.blob({0, -0.1f, 0.04f * up}, {0.17f, 0.15f, 0.05f}, up > 0 ? beak : lip, 0.05f, 3);
        m.blob({0, -0.22f, 0.02f * up}, {0.1f, 0.05f, 0.035f}, shade(beak, 1.15f));
    }
    return m;
}

eng::Ref<eng::SceneObject> mouth(eng::World& world, const char* name, bool meat,
                                 const eng::MaterialPtr& material) {
    eng::SceneObject& t = world.createTemplate(name);
    world.registerTemplate(std::string("Mouth/") + (meat ? "Meat" : "Plant"), t);
    eng::SceneObject& upper = addJoint(t, "Upper", {0, 0.02f, -0.02f});
    addMesh(upper, "Jaw", jaw(1, meat), material);
    eng::SceneObject& lower = addJoint(t, "Lower", {0, 0.02f, 0.04f});
    addMesh(lower, "Jaw", jaw(-1, meat), material);
    // Open wide, snap shut, settle: a meat eater snaps harder.
    const float open = meat ? 32.0f : 20.0f, len = meat ? 0.3f : 0.4f;
    auto& anim = t.addComponent<eng::Animation>();
    anim.addClip(turnClip(
        "bite", WrapMode::Once, len,
        {{"Upper",
          {{0, {0, 0, 0}}, {len * 0.4f, {open, 0, 0}}, {len * 0.7f, {-4, 0, 0}}, {len, {0, 0, 0}}}},
         {"Lower",
          {{0, {0, 0, 0}},
           {len * 0.4f, {-open, 0, 0}},
           {len * 0.7f, {4, 0, 0}},
           {len, {0, 0, 0}}}}}));
    anim.setPlayAutomatically(false);
    return &t;
}

}  // namespace

std::vector<eng::Ref<eng::SceneObject>> buildMouths(eng::World& world,
                                                    const eng::MaterialPtr& material) {
    return {mouth(world, "Meat Mouth", true, material),
            mouth(world, "Plant Mouth", false, material)};
}

}  // namespace content
