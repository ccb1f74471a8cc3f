#include "content/abilities/MovementContent.hpp"

#include <cmath>

#include "content/creature/PartShapes.hpp"
#include "content/lands/LowPolyMesh.hpp"
#include "engine/anim/Animation.hpp"
#include "engine/core/World.hpp"

namespace content {

namespace {

constexpr const char* diggingMarkerName = "Ability/DiggingMarker";

// A low mound of loose earth with clods thrown round it; it heaves slowly so that a still
// digger reads as alive, and it stays flat so it never hides what walks over it.
eng::SceneObject& buildDiggingMarker(eng::World& world) {
    eng::SceneObject& t = world.createTemplate(diggingMarkerName);
    world.registerTemplate(diggingMarkerName, t);
    const eng::Color32 earth{138, 98, 62, 255}, dark{104, 72, 46, 255}, clod{160, 118, 78, 255};
    LowPolyMesh m;
    LowPolyMesh::Frustum mound;
    mound.sides = 9;
    mound.r0 = 0.85f;
    mound.h0 = 0;
    mound.r1 = 0.35f;
    mound.h1 = 0.28f;
    mound.jitter = 0.18f;
    mound.seed = 7;
    m.frustum(mound, earth, dark);
    for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(k) * 1.047f + 0.3f;
        const float r = k % 2 ? 1.05f : 0.9f;
        m.blob({std::cos(a) * r, std::sin(a) * r, 0.07f}, {0.14f, 0.12f, 0.08f},
               k % 2 ? clod : dark, 0.25f, static_cast<uint32_t>(k + 3));
    }
    parts::drawOn(t, m, eng::makeMaterial("Earth", {1, 1, 1, 1}));
    auto& anim = t.addComponent<eng::Animation>();
    auto heave = std::make_shared<eng::AnimationClip>("dig", eng::WrapMode::Loop, 0.9f);
    heave->scale("", {{0.0f, glm::vec3(1)}, {0.45f, {1.06f, 1.06f, 1.35f}}, {0.9f, glm::vec3(1)}});
    anim.addClip(heave);
    anim.setDefaultClip("dig");
    return t;
}

}  // namespace

MovementContent movementContent(eng::World& world) {
    MovementContent c;
    // Translucent grey-green: the ground shows through the body, which still keeps its shape.
    c.camouflageMaterial = eng::makeMaterial("Camouflage", {0.62f, 0.72f, 0.6f, 0.38f});
    c.camouflageMaterial->transparent = true;
    eng::SceneObject* marker = world.findTemplate(diggingMarkerName);
    c.diggingMarker = marker ? marker : &buildDiggingMarker(world);
    return c;
}

}  // namespace content
