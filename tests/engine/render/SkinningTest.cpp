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
