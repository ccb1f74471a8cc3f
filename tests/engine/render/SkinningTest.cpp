#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

using namespace eng;

// One vertex at (1, 1, 0) weighed half by a bone at the origin and half by a bone at (0, 1, 0)
// that turns 90° about z: the first keeps it at (1, 1, 0), the second carries its offset (1, 0, 0)
// round to (0, 1, 0) above the bone, i.e. (0, 2, 0); the blend is the average.
TEST(Skinning, OneVertexBlendedByTwoBones) {
    World world;
    SceneObject& o = world.create("Skin");
    SceneObject& b0 = world.create("B0", &o.node());
    SceneObject& b1 = world.create("B1", &b0.node());
    b1.node().setLocalPosition({0, 1, 0});

    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices({{1, 1, 0}});
    mesh->setNormals({{1, 0, 0}});
    BoneWeight w;
    w.boneIndex = {0, 1, 0, 0};
    w.weight = {0.5f, 0.5f, 0, 0};
    mesh->setBoneWeights({w});
    mesh->setBindposes({glm::mat4(1), glm::inverse(glm::translate(glm::mat4(1), {0, 1, 0}))});

    auto& r = o.addComponent<SkinnedMeshRenderer>();
    r.sharedMesh = mesh;
    r.bones = {&b0.node(), &b1.node()};

    r.skin();
    ASSERT_EQ(r.skinnedVertices().size(), 1u);
    EXPECT_NEAR(r.skinnedVertices()[0].x, 1, 1e-5f);  // bind pose: nothing moves
    EXPECT_NEAR(r.skinnedVertices()[0].y, 1, 1e-5f);

    b1.node().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    r.skin();
    EXPECT_NEAR(r.skinnedVertices()[0].x, 0.5f, 1e-5f);
    EXPECT_NEAR(r.skinnedVertices()[0].y, 1.5f, 1e-5f);
    EXPECT_NEAR(r.skinnedVertices()[0].z, 0, 1e-5f);
    // The normal turns halfway too.
    EXPECT_NEAR(r.skinnedNormals()[0].x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(r.skinnedNormals()[0].y, std::sqrt(0.5f), 1e-5f);

    // Baked into the renderer's own space, which here is moved by (10, 0, 0).
    o.node().setPosition({10, 0, 0});
    Mesh baked;
    r.bakeMesh(baked);
    ASSERT_EQ(baked.vertexCount(), 1u);
    EXPECT_NEAR(baked.vertices()[0].x, 0.5f, 1e-4f);
    EXPECT_NEAR(baked.vertices()[0].y, 1.5f, 1e-4f);
    EXPECT_NEAR(r.skinnedVertices()[0].x, 10.5f, 1e-4f);
}

TEST(Skinning, BadBoneIndicesAndMissingBonesDoNotCrash) {
    World world;
    SceneObject& o = world.create("Skin");
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices({{1, 0, 0}, {2, 0, 0}});
    BoneWeight bad;
    bad.boneIndex = {7, -1, 0, 0};
    bad.weight = {1, 1, 0, 0};
    mesh->setBoneWeights({bad});  // only the first vertex has weights
    auto& r = o.addComponent<SkinnedMeshRenderer>();
    r.sharedMesh = mesh;
    r.skin();
    ASSERT_EQ(r.skinnedVertices().size(), 2u);
    EXPECT_NEAR(r.skinnedVertices()[0].x, 1, 1e-6f);  // falls back to the renderer's node
    EXPECT_NEAR(r.skinnedVertices()[1].x, 2, 1e-6f);
}

namespace {

// One vertex held wholly by one bone whose bind pose is the identity, so the bone's own
// transform is the vertex's.
struct OneBone {
    World world;
    SceneObject& o = world.create("Skin");
    SceneObject& bone = world.create("Bone", &o.node());
    SkinnedMeshRenderer& r = o.addComponent<SkinnedMeshRenderer>();
    OneBone(glm::vec3 normal) {
        auto mesh = std::make_shared<Mesh>();
        mesh->setVertices({{1, 0, 0}});
        mesh->setNormals({normal});
        BoneWeight w;
        w.boneIndex = {0, 0, 0, 0};
        w.weight = {1, 0, 0, 0};
        mesh->setBoneWeights({w});
        mesh->setBindposes({glm::mat4(1)});
        r.sharedMesh = mesh;
        r.bones = {&bone.node()};
    }
};

}  // namespace

// A bone stretched twice along x: the surface through (1, 1, 0)/√2 leans over to the stretch,
// so its normal turns towards y: diag(1/2, 1, 1) × (1, 1, 0) = (1/2, 1, 0), i.e. (1, 2, 0)/√5.
// Carrying the normal like a direction would give (2, 1, 0)/√5.
TEST(Skinning, NormalsFollowTheInverseTransposeOfUnevenlyScaledBones) {
    const float r2 = std::sqrt(0.5f), r5 = 1 / std::sqrt(5.0f);
    struct Case {
        const char* name;
        glm::vec3 scale;
        float turnZ;  // degrees
        glm::vec3 normal, expected;
    } cases[] = {
        {"stretched", {2, 1, 1}, 0, {r2, r2, 0}, {r5, 2 * r5, 0}},
        {"stretched and turned", {2, 1, 1}, 90, {r2, r2, 0}, {-2 * r5, r5, 0}},
        {"squashed flat along y", {1, 0.5f, 1}, 0, {0, 1, 0}, {0, 1, 0}},
        {"mirrored", {-1, 1, 1}, 0, {1, 0, 0}, {-1, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OneBone s(k.normal);
        s.bone.node().setLocalScale(k.scale);
        s.bone.node().setLocalEulerAngles({0, 0, k.turnZ});
        s.r.skin();
        const glm::vec3 n = s.r.skinnedNormals().at(0);
        EXPECT_NEAR(n.x, k.expected.x, 1e-5f);
        EXPECT_NEAR(n.y, k.expected.y, 1e-5f);
        EXPECT_NEAR(n.z, k.expected.z, 1e-5f);
        // Baked back into the renderer's own space, which here is the world's.
        Mesh baked;
        s.r.bakeMesh(baked);
        EXPECT_NEAR(glm::dot(baked.normals().at(0), k.expected), 1, 1e-5f);
    }
}

// The box known before bending holds every bent vertex, however the bones stand.
TEST(Skinning, BoundsFromTheBonesHoldTheBentMesh) {
    World world;
    SceneObject& o = world.create("Skin");
    o.node().setPosition({3, 0, 1});
    SceneObject& b0 = world.create("B0", &o.node());
    SceneObject& b1 = world.create("B1", &b0.node());
    b1.node().setLocalPosition({0, 2, 0});
    auto mesh = std::make_shared<Mesh>();
    std::vector<glm::vec3> v;
    std::vector<BoneWeight> w;
    for (int i = 0; i <= 8; ++i) {
        const float y = 0.5f * i;
        v.push_back({1, y, 0});
        v.push_back({-1, y, 0.5f});
        BoneWeight bw;
        bw.boneIndex = {0, 1, 0, 0};
        bw.weight = {1 - y / 4, y / 4, 0, 0};
        w.push_back(bw);
        w.push_back(bw);
    }
    v.push_back({0, 5, 0});  // held by no bone: stays with the renderer's node
    mesh->setVertices(v);
    mesh->setBoneWeights(w);
    mesh->setBindposes({glm::mat4(1), glm::inverse(glm::translate(glm::mat4(1), {0, 2, 0}))});
    auto& r = o.addComponent<SkinnedMeshRenderer>();
    r.sharedMesh = mesh;
    r.bones = {&b0.node(), &b1.node()};

    const glm::vec3 poses[][2] = {
        {{0, 0, 0}, {0, 0, 0}}, {{0, 0, 40}, {0, 0, -80}}, {{30, 10, 0}, {0, 90, 45}}};
    for (const auto& pose : poses) {
        b0.node().setLocalEulerAngles(pose[0]);
        b1.node().setLocalEulerAngles(pose[1]);
        b1.node().setLocalScale({1.5f, 0.5f, 2});
        const Bounds box = r.worldBounds();
        r.skin();
        for (const glm::vec3& p : r.skinnedVertices())
            for (int a = 0; a < 3; ++a) {
                EXPECT_GE(p[a], box.min[a] - 1e-4f);
                EXPECT_LE(p[a], box.max[a] + 1e-4f);
            }
    }
}
