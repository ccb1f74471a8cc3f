/*
 * Makes the creature's body as one skinned tube and the objects that move it. The section table
 * gives the tube's shape, both to the mesh and to bodyHalfWidthAt, so parts placed on the flank
 * agree with the skin. boneY gives the bones' rest places to the vertex weights, the bind poses
 * and the skeleton; the three must agree or the body is distorted at rest. The clips find their
 * targets by object name, so renaming "Skeleton" means changing them too.
 */
#include "content/creature/CreatureBody.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/render/SkinnedMeshRenderer.hpp"

namespace content {

using namespace creatureBody;

namespace {

constexpr float kPi = 3.14159265358979f;
// Counts of strips, not of vertices: the loops include the last index, which gives 41 rows of 19
// vertices.
constexpr int rings = 40;
constexpr int sides = 18;

// Half width and half height of the cross-section at s (0 tail tip, 1 snout): a tapering tail,
// a full belly, a narrower neck and a round head.
struct Section {
    float w, h;
};
Section section(float s) {
    struct Key {
        float s, w, h;
    };
    // Keys must rise in s, and no width or height may be zero, because creatureBodyMesh divides by
    // both for its normals.
    static constexpr std::array<Key, 10> keys{{{0.00f, 0.04f, 0.04f},
                                               {0.08f, 0.16f, 0.14f},
                                               {0.25f, 0.34f, 0.27f},
                                               {0.45f, 0.46f, 0.36f},
                                               {0.62f, 0.42f, 0.33f},
                                               {0.76f, 0.30f, 0.26f},
                                               {0.84f, 0.33f, 0.29f},
                                               {0.92f, 0.30f, 0.26f},
                                               {0.98f, 0.16f, 0.15f},
                                               {1.00f, 0.03f, 0.03f}}};
    for (size_t i = 1; i < keys.size(); ++i) {
        if (s > keys[i].s) continue;
        const float f = (s - keys[i - 1].s) / (keys[i].s - keys[i - 1].s);
        // Smoothstep flattens the slope at every key, so the outline has no kinks there. At s =
        // 0.35, halfway between two keys, the half width is 0.40.
        const float t = f * f * (3 - 2 * f);
        return {keys[i - 1].w + (keys[i].w - keys[i - 1].w) * t,
                keys[i - 1].h + (keys[i].h - keys[i - 1].h) * t};
    }
    return {keys.back().w, keys.back().h};
}

// Falls steadily from 0.95 at bone 0 to -0.65 at bone 8; index 9 is the head at -0.86. weightAt
// needs this falling order.
float boneY(int i) {
    return i < boneCount ? firstBone - boneStep * static_cast<float>(i) : headBone;
}

// Each vertex follows the two bones around it; past the ends it follows the end bone alone.
eng::BoneWeight weightAt(float y) {
    eng::BoneWeight w;
    const int last = boneCount;  // the head bone
    if (y >= boneY(0)) {
        // Only the index is set here and at the head end; the weights stay at BoneWeight's
        // defaults.
        w.boneIndex = {0, 0, 0, 0};
        return w;
    }
    if (y <= boneY(last)) {
        w.boneIndex = {last, 0, 0, 0};
        return w;
    }
    for (int i = 0; i < last; ++i) {
        const float a = boneY(i), b = boneY(i + 1);
        if (y <= a && y >= b) {
            // The share of the bone nearer the head: y = 0.8 lies between bones 0 and 1 (0.95 and
            // 0.75), so f is 0.75 and bone 1 gets three quarters.
            const float f = (a - y) / (a - b);
            w.boneIndex = {i, i + 1, 0, 0};
            w.weight = {1 - f, f, 0, 0};
            return w;
        }
    }
    return w;
}

eng::ClipPtr headBite() {
    auto clip = std::make_shared<eng::AnimationClip>("bite", eng::WrapMode::Once, 0.3f);
    // The empty path means the head itself, which carries this Animation. The keys hold whole
    // local positions, so they start and end at headBone, where buildCreatureBody puts the head;
    // the lunge goes 0.12 toward the snout.
    clip->position(
        "",
        {{0.0f, {0, headBone, 0}}, {0.1f, {0, headBone - 0.12f, 0.03f}}, {0.3f, {0, headBone, 0}}});
    clip->scale("", {{0.0f, glm::vec3(1)}, {0.1f, {1.12f, 1.0f, 1.08f}}, {0.3f, glm::vec3(1)}});
    return clip;
}

std::vector<eng::ClipPtr> bodyClips() {
    auto stand = std::make_shared<eng::AnimationClip>("stand", eng::WrapMode::Loop, 2.4f);
    stand->scale("Skeleton",
                 {{0.0f, glm::vec3(1)}, {1.2f, {1.03f, 1.0f, 1.04f}}, {2.4f, glm::vec3(1)}});
    // A level up: the body swells and settles.
    auto grow = std::make_shared<eng::AnimationClip>("grow", eng::WrapMode::Once, 0.8f);
    grow->scale("Skeleton", {{0.0f, glm::vec3(1)},
                             {0.25f, glm::vec3(1.22f)},
                             {0.5f, glm::vec3(0.94f)},
                             {0.8f, glm::vec3(1)}});
    // Out of the egg: from a curled little thing to full size.
    auto birth = std::make_shared<eng::AnimationClip>("birth", eng::WrapMode::Once, 1.2f);
    birth->scale("Skeleton",
                 {{0.0f, glm::vec3(0.2f)}, {0.7f, glm::vec3(1.08f)}, {1.2f, glm::vec3(1)}});
    // Turns about the vertical axis, ten degrees past the full circle and back. It ends on 360,
    // the same pose as 0, so the body is left facing as it was built.
    birth->eulerAngles("Skeleton", {{0.0f, {0, 0, 200}}, {0.8f, {0, 0, 370}}, {1.2f, {0, 0, 360}}});
    return {stand, grow, birth};
}

}  // namespace

float bodyHalfWidthAt(float y) {
    // Beyond either tip the value of that tip is returned: 0.04 at the tail, 0.03 at the snout.
    const float s = std::clamp((tailTip - y) / (tailTip - headTip), 0.0f, 1.0f);
    return section(s).w;
}

eng::MeshPtr creatureBodyMesh() {
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<eng::BoneWeight> weights;
    std::vector<uint32_t> triangles;
    const float length = tailTip - headTip;
    for (int r = 0; r <= rings; ++r) {
        const float s = static_cast<float>(r) / rings;
        const float y = tailTip - s * length;
        const Section sec = section(s);
        // The last vertex of a row repeats the first one's position with u = 1 instead of 0;
        // sharing one vertex would squeeze the whole texture back into the last strip.
        for (int k = 0; k <= sides; ++k) {
            const float a = 2 * kPi * static_cast<float>(k) / sides;
            // The belly is a little flatter than the back.
            const float h = std::cos(a) < 0 ? sec.h * 0.8f : sec.h;
            // The height changes at the flanks, where the cosine is zero, so back and belly meet
            // without a step.
            const glm::vec3 p(sec.w * std::sin(a), y, -h * std::cos(a));
            vertices.push_back(p);
            // The normal of an ellipse: each axis is divided by its own radius. The slope along
            // the body is left out, so y is 0.
            normals.push_back(glm::normalize(glm::vec3(std::sin(a) / sec.w, 0, -std::cos(a) / h)));
            uv.emplace_back(static_cast<float>(k) / sides, s);
            weights.push_back(weightAt(y));
        }
    }
    const int row = sides + 1;
    for (int r = 0; r < rings; ++r)
        for (int k = 0; k < sides; ++k) {
            const uint32_t a = r * row + k, b = a + 1, c = a + row, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    // End caps: a fan around a point on the axis at each tip.
    for (int end = 0; end < 2; ++end) {
        const int r = end == 0 ? 0 : rings;
        const float y = end == 0 ? tailTip + 0.02f : headTip - 0.02f;
        // Taken before the centre is added, so it is that vertex's index: 779 for the tail and 780
        // for the snout.
        const auto centre = static_cast<uint32_t>(vertices.size());
        vertices.emplace_back(0, y, 0);
        normals.emplace_back(0, end == 0 ? 1 : -1, 0);
        uv.emplace_back(0.5f, end == 0 ? 0.0f : 1.0f);
        weights.push_back(weightAt(y));
        for (int k = 0; k < sides; ++k)
            triangles.insert(triangles.end(), {centre, static_cast<uint32_t>(r * row + k),
                                               static_cast<uint32_t>(r * row + k + 1)});
    }
    // Each undoes a bone's rest position, so an unmoved skeleton leaves the mesh as drawn. The
    // order is that of skin.bones, with the head last.
    std::vector<glm::mat4> bindposes;
    for (int i = 0; i <= boneCount; ++i)
        bindposes.push_back(glm::translate(glm::mat4(1), glm::vec3(0, -boneY(i), 0)));

    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = "CreatureBody";
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::move(normals));
    mesh->setUV(std::move(uv));
    // Must follow setVertices, since the count is read from the mesh.
    mesh->setColors(std::vector<eng::Color32>(mesh->vertexCount(), eng::Color32{}));
    mesh->setTriangles(std::move(triangles));
    mesh->setBoneWeights(std::move(weights));
    mesh->setBindposes(std::move(bindposes));
    mesh->recalculateBounds();
    return mesh;
}

BuiltBody buildCreatureBody(eng::SceneObject& root, const eng::MaterialPtr& skinMaterial) {
    // Built on the first call and shared by every body, so a change to this mesh shows on all of
    // them; single bodies differ through their bones and material.
    static const eng::MeshPtr mesh = creatureBodyMesh();
    BuiltBody built;
    eng::SceneObject& skeleton = root.createChild("Skeleton");
    auto& skin = skeleton.addComponent<eng::SkinnedMeshRenderer>();
    skin.sharedMesh = mesh;
    skin.setSharedMaterial(skinMaterial);
    // The order of adding to skin.bones must match the indices from weightAt. The bones are
    // siblings under the skeleton, not a chain, so moving one does not carry the next.
    for (int i = 0; i < boneCount; ++i) {
        eng::SceneObject& bone = skeleton.createChild(fmt::format("Bone{}", i));
        bone.node().setLocalPosition({0, boneY(i), 0});
        skin.bones.emplace_back(&bone.node());
    }
    eng::SceneObject& head = skeleton.createChild("Head");
    head.node().setLocalPosition({0, headBone, 0});
    skin.bones.emplace_back(&head.node());
    eng::SceneObject& mouthPoint = head.createChild("MouthPoint");
    // Relative to the head: y comes to -0.18, which is -1.04 in the model's frame, just short of
    // the snout.
    mouthPoint.node().setLocalPosition({0, headTip - headBone + 0.04f, 0.06f});

    auto& headAnimation = head.addComponent<eng::Animation>();
    headAnimation.addClip(headBite());
    headAnimation.setPlayAutomatically(false);

    auto& bodyAnimation = root.addComponent<eng::Animation>();
    for (const eng::ClipPtr& clip : bodyClips())
        bodyAnimation.addClip(clip);
    // Nothing starts by itself: whoever builds the body plays the clips through the returned
    // pointers.
    bodyAnimation.setPlayAutomatically(false);

    built.skeleton = &skeleton;
    built.head = &head;
    built.headAnimation = &headAnimation;
    built.bodyAnimation = &bodyAnimation;
    return built;
}

}  // namespace content
