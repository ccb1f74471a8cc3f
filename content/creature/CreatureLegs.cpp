// The six legs. Each kind reads differently from above: the plain leg bends once, the runner is
// long and slender with a backward knee, the jumper folds a big thigh high over the body, the
// digger is short and thick with a spade of claws, the spider's leg arches far out on thin
// joints and the swimmer ends in a broad flipper.
#include <functional>

#include "content/creature/BodyParts.hpp"
#include "content/creature/PartShapes.hpp"

namespace content {

using namespace parts;
using eng::Color32;
using eng::WrapMode;

namespace {

// Joints in the leg's frame: the hip over the origin at body-side height, the knee relative to
// the hip and the foot relative to the knee.
struct LegStyle {
    const char* name;
    glm::vec3 knee;
    glm::vec3 foot;
    float thigh, shin;  // radii at the hip and at the knee
    Color32 color, dark;
    float yaw, lift, bend;  // walk amplitudes in degrees
    float cycle;            // walk length in seconds
    std::function<void(LowPolyMesh&, glm::vec3 foot)> drawFoot;
};

constexpr float hipHeight = 0.72f;

void drawLeg(eng::SceneObject& t, const LegStyle& s, const eng::MaterialPtr& material) {
    eng::SceneObject& hip = addJoint(t, "Hip", {0, hipHeight, 0});
    LowPolyMesh upper;
    upper.blob(P(0, 0, 0), {s.thigh * 1.25f, s.thigh * 1.25f, s.thigh * 1.25f}, s.color);
    upper.tube(P(0, 0, 0), P(s.knee.x, s.knee.y, s.knee.z), s.thigh, s.shin, 6, s.color, s.color);
    drawOn(hip, upper, material);
    eng::SceneObject& knee = addJoint(hip, "Knee", s.knee);
    LowPolyMesh lower;
    lower.blob(P(0, 0, 0), glm::vec3(s.shin * 1.15f), shade(s.color, 0.85f));
    lower.tube(P(0, 0, 0), P(s.foot.x, s.foot.y, s.foot.z), s.shin, s.shin * 0.7f, 6,
               shade(s.color, 0.9f), s.dark);
    s.drawFoot(lower, s.foot);
    drawOn(knee, lower, material);
}

void addLegClips(eng::SceneObject& t, const LegStyle& s) {
    auto& anim = t.addComponent<eng::Animation>();
    const float c = s.cycle, y = s.yaw, l = s.lift, b = s.bend;
    // Back on the ground, lifted while it swings forward, forward on the ground, pushed back.
    anim.addClip(turnClip(
        "walk", WrapMode::Loop, c,
        {{"Hip",
          {{0, {0, -y, 0}},
           {c * 0.25f, {0, 0, -l}},
           {c * 0.5f, {0, y, 0}},
           {c * 0.75f, {0, 0, 0}},
           {c, {0, -y, 0}}}},
         {"Hip/Knee",
          {{0, {0, 0, 0}}, {c * 0.25f, {0, 0, b}}, {c * 0.5f, {0, 0, 0}}, {c, {0, 0, 0}}}}}));
    // Broad, slow strokes with the leg held flat.
    anim.addClip(turnClip(
        "swim", WrapMode::Loop, 1.0f,
        {{"Hip",
          {{0, {0, -y * 1.5f, -35}}, {0.5f, {0, y * 1.5f, -45}}, {1.0f, {0, -y * 1.5f, -35}}}},
         {"Hip/Knee", {{0, {0, 0, -10}}, {0.5f, {0, 0, 25}}, {1.0f, {0, 0, -10}}}}}));
    // Quick scrapes forward and back, reaching under the body.
    anim.addClip(
        turnClip("dig", WrapMode::Loop, 0.3f,
                 {{"Hip", {{0, {0, 35, -15}}, {0.15f, {0, -30, 10}}, {0.3f, {0, 35, -15}}}},
                  {"Hip/Knee", {{0, {0, 0, 30}}, {0.15f, {0, 0, -10}}, {0.3f, {0, 0, 30}}}}}));
    // Crouch, kick out, tuck in for the flight.
    anim.addClip(turnClip(
        "jump", WrapMode::ClampForever, 0.6f,
        {{"Hip",
          {{0, {0, 0, 0}}, {0.15f, {0, 10, -25}}, {0.3f, {0, -35, 15}}, {0.6f, {0, -20, -20}}}},
         {"Hip/Knee",
          {{0, {0, 0, 0}}, {0.15f, {0, 0, 35}}, {0.3f, {0, 0, -15}}, {0.6f, {0, 0, 40}}}}}));
    anim.setDefaultClip("walk");
    anim.setPlayAutomatically(false);
}

std::vector<LegStyle> legStyles() {
    const Color32 ivory{240, 228, 200, 255};
    return {
        {"Digging",
         {-0.26f, -0.22f, 0.06f},
         {-0.12f, -0.34f, 0.12f},
         0.15f,
         0.13f,
         {165, 110, 65, 255},
         {110, 70, 40, 255},
         18,
         12,
         25,
         0.45f,
         [ivory](LowPolyMesh& m, glm::vec3 f) {
             // A wide spade with three claws reaching forward.
             m.blob(P(f.x, f.y + 0.05f, f.z + 0.05f), {0.2f, 0.07f, 0.18f}, {140, 90, 55, 255});
             for (int k = -1; k <= 1; ++k)
                 m.tube(P(f.x + 0.1f * k, f.y + 0.04f, f.z + 0.15f),
                        P(f.x + 0.13f * k, f.y - 0.02f, f.z + 0.42f), 0.05f, 0, 4, ivory, ivory);
         }},
        {"Jumping",
         {-0.3f, 0.42f, -0.38f},
         {-0.12f, -1.08f, 0.32f},
         0.16f,
         0.07f,
         {110, 185, 70, 255},
         {60, 120, 45, 255},
         22,
         18,
         30,
         0.55f,
         [](LowPolyMesh& m, glm::vec3 f) {
             m.blob(P(f.x, f.y + 0.04f, f.z + 0.1f), {0.09f, 0.05f, 0.22f}, {70, 140, 50, 255});
         }},
        {"Normal",
         {-0.42f, -0.02f, -0.14f},
         {-0.22f, -0.66f, 0.26f},
         0.1f,
         0.08f,
         {215, 165, 110, 255},
         {170, 120, 80, 255},
         25,
         20,
         30,
         0.5f,
         [](LowPolyMesh& m, glm::vec3 f) {
             m.blob(P(f.x, f.y + 0.05f, f.z + 0.06f), {0.12f, 0.06f, 0.15f}, {190, 140, 95, 255});
         }},
        {"Running",
         {-0.38f, 0.1f, -0.24f},
         {-0.3f, -0.82f, 0.24f},
         0.1f,
         0.06f,
         {95, 130, 200, 255},
         {55, 75, 130, 255},
         32,
         25,
         40,
         0.36f,
         [](LowPolyMesh& m, glm::vec3 f) {
             // A small pointed hoof.
             m.tube(P(f.x, f.y + 0.02f, f.z - 0.04f), P(f.x, f.y, f.z + 0.16f), 0.06f, 0.0f, 5,
                    {60, 70, 110, 255}, {60, 70, 110, 255});
         }},
        {"Spider",
         {-0.55f, 0.5f, 0.28f},
         {-0.45f, -1.22f, -0.38f},
         0.055f,
         0.045f,
         {110, 80, 130, 255},
         {70, 50, 90, 255},
         20,
         25,
         20,
         0.4f,
         [](LowPolyMesh& m, glm::vec3 f) {
             m.tube(P(f.x, f.y, f.z), P(f.x - 0.1f, f.y - 0.02f, f.z + 0.05f), 0.03f, 0.0f, 4,
                    {70, 50, 90, 255}, {70, 50, 90, 255});
             m.gem(P(f.x * 0.5f, f.y * 0.5f, f.z * 0.5f), 0.06f, {200, 160, 220, 255});
         }},
        {"Swimming",
         {-0.3f, -0.28f, 0.0f},
         {-0.14f, -0.34f, -0.02f},
         0.11f,
         0.09f,
         {60, 175, 185, 255},
         {30, 120, 140, 255},
         20,
         12,
         20,
         0.55f,
         [](LowPolyMesh& m, glm::vec3 f) {
             // A broad webbed flipper fanning out and back, with toe ridges.
             const Color32 web{90, 210, 215, 255}, toe{30, 120, 140, 255};
             const glm::vec3 base(f.x, f.y + 0.03f, f.z);
             const glm::vec3 tips[4] = {{f.x - 0.55f, f.y + 0.02f, f.z + 0.2f},
                                        {f.x - 0.62f, f.y + 0.02f, f.z - 0.12f},
                                        {f.x - 0.45f, f.y + 0.02f, f.z - 0.42f},
                                        {f.x - 0.18f, f.y + 0.02f, f.z - 0.5f}};
             const glm::vec3 under = P(base.x - 0.3f, base.y - 0.3f, base.z - 0.1f);
             for (int k = 0; k < 3; ++k)
                 m.triangle(P(base.x, base.y, base.z), P(tips[k].x, tips[k].y, tips[k].z),
                            P(tips[k + 1].x, tips[k + 1].y, tips[k + 1].z), web, under);
             for (const glm::vec3& tip : tips)
                 m.tube(P(base.x, base.y + 0.01f, base.z), P(tip.x, tip.y + 0.01f, tip.z), 0.03f,
                        0.015f, 4, toe, toe);
         }},
    };
}

}  // namespace

std::vector<eng::Ref<eng::SceneObject>> buildLegs(eng::World& world,
                                                  const eng::MaterialPtr& material) {
    std::vector<eng::Ref<eng::SceneObject>> out;
    for (const LegStyle& s : legStyles()) {
        eng::SceneObject& t = partTemplate(world, s.name, "Leg");
        drawLeg(t, s, material);
        addLegClips(t, s);
        out.emplace_back(&t);
    }
    return out;
}

}  // namespace content
