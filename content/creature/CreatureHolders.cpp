// The two parts that can hold another: an arm with an open palm and a curling tail with a club
// at its tip. Each Hand's parent is the point where a held claw or spike hangs.
#include "content/creature/BodyParts.hpp"
#include "content/creature/PartShapes.hpp"
#include "core/Hand.hpp"

namespace content {

using namespace parts;
using eng::Color32;
using eng::WrapMode;

namespace {

// Adds the idle and the two attack clips, all turning a single joint. joint is its path from the
// template's root and must match the name given to addJoint. reach is the sideways swing in
// degrees: the hand's 35 makes the swipe run from -35 to 35 in a tenth of a second, and the throw
// from -21 to 14. The attacks begin and end at zero, and the idle ends on its first pose so that
// it loops without a jump.
void addHolderClips(eng::SceneObject& t, const std::string& joint, float reach) {
    auto& anim = t.addComponent<eng::Animation>();
    anim.addClip(turnClip("stand", WrapMode::Loop, 2.0f,
                          {{joint, {{0, {0, -6, 0}}, {1.0f, {0, 6, -4}}, {2.0f, {0, -6, 0}}}}}));
    // A swipe across the front.
    anim.addClip(turnClip(
        "meleeAttack", WrapMode::Once, 0.35f,
        {{joint,
          {{0, {0, 0, 0}}, {0.1f, {0, -reach, -10}}, {0.2f, {0, reach, 5}}, {0.35f, {0, 0, 0}}}}}));
    // Raised and thrust forward for a throw.
    anim.addClip(turnClip("rangeAttack", WrapMode::Once, 0.4f,
                          {{joint,
                            {{0, {0, 0, 0}},
                             {0.15f, {0, -reach * 0.6f, -30}},
                             {0.25f, {0, reach * 0.4f, 5}},
                             {0.4f, {0, 0, 0}}}}}));
    anim.setDefaultClip("stand");
}

// Draws the whole arm as one mesh on the shoulder, so elbow and wrist are only points in the
// drawing and cannot bend.
eng::SceneObject& buildHand(eng::World& world, const eng::MaterialPtr& material) {
    const Color32 skin{225, 150, 120, 255}, palm{240, 180, 150, 255};
    eng::SceneObject& t = partTemplate(world, "Hand", "Untagged");
    eng::SceneObject& shoulder = addJoint(t, "Shoulder", {0, 0.8f, 0});
    LowPolyMesh arm;
    const glm::vec3 elbow(-0.42f, -0.05f, 0.22f), wrist(-0.6f, -0.08f, 0.62f);
    arm.blob(P(0, 0, 0), glm::vec3(0.12f), skin);
    arm.tube(P(0, 0, 0), P(elbow.x, elbow.y, elbow.z), 0.1f, 0.08f, 6, skin, skin);
    arm.blob(P(elbow.x, elbow.y, elbow.z), glm::vec3(0.09f), shade(skin, 0.9f));
    arm.tube(P(elbow.x, elbow.y, elbow.z), P(wrist.x, wrist.y, wrist.z), 0.08f, 0.07f, 6, skin,
             skin);
    // An open palm with three stubby fingers.
    arm.blob(P(wrist.x, wrist.y, wrist.z + 0.06f), {0.14f, 0.06f, 0.12f}, palm);
    // Fingertips lie 0.12 apart but their roots only 0.08, so the fingers spread.
    for (int k = -1; k <= 1; ++k)
        arm.tube(P(wrist.x + 0.08f * k, wrist.y, wrist.z + 0.12f),
                 P(wrist.x + 0.12f * k, wrist.y - 0.02f, wrist.z + 0.26f), 0.035f, 0.025f, 4, palm,
                 palm);
    drawOn(shoulder, arm, material);
    // Placed from the wrist, just above the palm, so it follows if the wrist is moved. As a child
    // of the shoulder it swings with the clips and carries the held part along.
    eng::SceneObject& grip = addJoint(shoulder, "Grip", {wrist.x, wrist.y + 0.04f, wrist.z + 0.1f});
    t.addComponent<Hand>().parent = &grip.node();
    addHolderClips(t, "Shoulder", 35);
    return t;
}

// Builds the tail from two meshes on nested joints. The clips turn only the base, so the middle
// and the tip are carried round stiffly.
eng::SceneObject& buildTail(eng::World& world, const eng::MaterialPtr& material) {
    const Color32 c{200, 120, 90, 255}, club{170, 95, 70, 255};
    eng::SceneObject& t = partTemplate(world, "Tail", "Untagged");
    eng::SceneObject& base = addJoint(t, "Base", {0, 0.75f, 0});
    LowPolyMesh first;
    first.tube(P(0, 0, 0), P(0, 0.05f, -0.55f), 0.14f, 0.1f, 6, c, c);
    first.blob(P(0, 0.05f, -0.55f), glm::vec3(0.1f), c);
    drawOn(base, first, material);
    // The same point where the first tube ends, with the same radius of 0.1, so the halves meet;
    // move both together.
    eng::SceneObject& middle = addJoint(base, "Middle", {0, 0.05f, -0.55f});
    LowPolyMesh second;
    second.tube(P(0, 0, 0), P(0, 0.12f, -0.55f), 0.1f, 0.07f, 6, c, c);
    second.blob(P(0, 0.14f, -0.62f), {0.15f, 0.12f, 0.15f}, club, 0.15f, 7);
    drawOn(middle, second, material);
    // A little above and behind the club's centre, so a held part sits on the club's far side.
    eng::SceneObject& tip = addJoint(middle, "Tip", {0, 0.2f, -0.66f});
    t.addComponent<Hand>().parent = &tip.node();
    addHolderClips(t, "Base", 25);
    return t;
}

}  // namespace

std::vector<eng::Ref<eng::SceneObject>> buildHolders(eng::World& world,
                                                     const eng::MaterialPtr& material) {
    return {&buildHand(world, material), &buildTail(world, material)};
}

}  // namespace content
