#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics3d/MeshCollider.hpp"
#include "engine/physics3d/Physics3D.hpp"

using namespace eng;

namespace {

// A unit cube around the origin: 8 corners, 12 triangles.
void unitCube(std::vector<glm::vec3>& v, std::vector<uint32_t>& idx) {
    v.clear();
    for (int i = 0; i < 8; ++i)
        v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    idx = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
           2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
}

// A tube along x made of rings, skinned to two bones: vertices blend linearly between the bone
// at x = 0 and the bone at x = length by their x.
struct SkinnedTube {
    static constexpr int kRings = 20, kSides = 16;
    std::vector<glm::vec3> bind;
    std::vector<float> weight1;  // weight of bone 1; bone 0 gets the rest
    std::vector<uint32_t> indices;

    SkinnedTube() {
        for (int r = 0; r < kRings; ++r)
            for (int s = 0; s < kSides; ++s) {
                const float a = 2.0f * float(M_PI) * s / kSides;
                const float x = 4.0f * r / (kRings - 1);
                bind.push_back({x, std::cos(a), std::sin(a)});
                weight1.push_back(x / 4.0f);
            }
        for (int r = 0; r + 1 < kRings; ++r)
            for (int s = 0; s < kSides; ++s) {
                const uint32_t a = r * kSides + s, b = r * kSides + (s + 1) % kSides;
                indices.insert(indices.end(), {a, b, a + kSides, b, b + kSides, a + kSides});
            }
    }
    // Linear blend skinning with each bone's pose relative to its bind pose.
    std::vector<glm::vec3> skin(const glm::mat4& bone0, const glm::mat4& bone1) const {
        std::vector<glm::vec3> out(bind.size());
        for (size_t i = 0; i < bind.size(); ++i) {
            const glm::vec4 p(bind[i], 1.0f);
            out[i] = glm::vec3((1.0f - weight1[i]) * (bone0 * p) + weight1[i] * (bone1 * p));
        }
        return out;
    }
};

class Raycast3DTest : public ::testing::Test {
protected:
    Raycast3DTest() { world().addSystem(std::make_unique<Physics3D>()); }
    World& world() { return runner.world(); }
    HeadlessRunner runner;
};

}  // namespace

TEST_F(Raycast3DTest, FirstHitOnACube) {
    std::vector<glm::vec3> v;
    std::vector<uint32_t> idx;
    unitCube(v, idx);
    SceneObject& near = world().create("Jajo");
    near.node().setPosition({0, 0, 5});
    near.node().setLocalScale({2, 2, 2});
    near.node().setEulerAngles({0, 0, 45});
    auto& cube = near.addComponent<MeshCollider>();
    cube.setMesh(v, idx);
    SceneObject& far = world().create("far");
    far.node().setPosition({0, 0, 9});
    far.addComponent<MeshCollider>().setMesh(v, idx);

    RaycastHit3D hit = raycast3d(world(), {0, 0, -10}, {0, 0, 3}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.node, &near.node());
    EXPECT_NEAR(hit.distance, 14.0f, 1e-4f);  // the face at z = 5 - 1
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // Turned 45 degrees about z: along x the cube reaches out to its corner at sqrt(2).
    hit = raycast3d(world(), {-10, 0, 5}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, -std::sqrt(2.0f), 1e-4f);

    EXPECT_FALSE(raycast3d(world(), {0, 0, -10}, {0, 0, 1}, 13.9f));  // too short
    EXPECT_FALSE(raycast3d(world(), {0, 3, -10}, {0, 0, 1}));         // passes by
    near.setLayer(5);
    EXPECT_EQ(raycast3d(world(), {0, 0, -10}, {0, 0, 1}, 100, ~(1u << 5)).node, &far.node());
    near.setActive(false);
    EXPECT_EQ(raycast3d(world(), {0, 0, -10}, {0, 0, 1}).node, &far.node());

    const Bounds b = cube.bounds();
    EXPECT_NEAR(b.max.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.min.z, 4.0f, 1e-4f);
}

TEST_F(Raycast3DTest, SkinnedMeshAfterItsVerticesChange) {
    SkinnedTube tube;
    SceneObject& body = world().create("body");
    auto& collider = body.addComponent<MeshCollider>();
    const glm::mat4 id(1.0f);
    collider.setMesh(tube.skin(id, id), tube.indices);
    // Straight down onto the middle of the tube, exactly along the line of vertices on top.
    RaycastHit3D hit = raycast3d(world(), {2, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);

    // Bone 1 widens its end threefold: at x = 4 the radius is 3, in the middle 2.
    const glm::mat4 wide = glm::scale(id, {1, 3, 3});
    ASSERT_TRUE(collider.setVertices(tube.skin(id, wide)));
    hit = raycast3d(world(), {2, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 2.0f, 2e-2f);
    hit = raycast3d(world(), {4, 5, 0}, {0, -1, 0});
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f);
    EXPECT_GT(collider.bounds().max.y, 2.99f);
    // A vertex list of another size is refused and changes nothing.
    EXPECT_FALSE(collider.setVertices({{0, 0, 0}}));
    EXPECT_NEAR(raycast3d(world(), {4, 5, 0}, {0, -1, 0}).point.y, 3.0f, 1e-3f);
}

TEST_F(Raycast3DTest, CopiesShareTheMeshUntilOneChangesIt) {
    std::vector<glm::vec3> v;
    std::vector<uint32_t> idx;
    unitCube(v, idx);
    SceneObject& t = world().createTemplate("click");
    t.addComponent<MeshCollider>().setMesh(v, idx);
    SceneObject& a = world().instantiate(t);
    SceneObject& b = world().instantiate(t);
    for (auto& p : v)
        p *= 4.0f;
    a.getComponent<MeshCollider>()->setVertices(v);
    EXPECT_NEAR(b.getComponent<MeshCollider>()->bounds().max.x, 0.5f, 1e-6f);
    EXPECT_NEAR(a.getComponent<MeshCollider>()->bounds().max.x, 2.0f, 1e-6f);
    EXPECT_EQ(raycast3d(world(), {0, 0, -10}, {0, 0, 1}).node, &a.node());
}

// The hierarchy must find exactly what testing every triangle finds.
TEST(CollisionMesh, AgreesWithTestingEveryTriangle) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<glm::vec3> v;
    std::vector<uint32_t> idx;
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 c(u(rng) * 5, u(rng) * 5, u(rng) * 5);
        for (int k = 0; k < 3; ++k) {
            idx.push_back(static_cast<uint32_t>(v.size()));
            v.push_back(c + glm::vec3(u(rng), u(rng), u(rng)) * 0.5f);
        }
    }
    idx.push_back(99999);  // a broken triangle is dropped
    idx.push_back(0);
    idx.push_back(1);
    CollisionMesh mesh(v, idx);
    EXPECT_EQ(mesh.triangleCount(), 2000);
    CollisionMesh single(v, {idx.begin(), idx.begin() + 3});
    for (int r = 0; r < 300; ++r) {
        const glm::vec3 o(u(rng) * 8, u(rng) * 8, u(rng) * 8);
        const glm::vec3 d(u(rng), u(rng), r % 10 == 0 ? 0.0f : u(rng));
        float brute = -1;
        for (int t = 0; t < 2000; ++t) {
            CollisionMesh::Hit h;
            CollisionMesh one({v[3 * t], v[3 * t + 1], v[3 * t + 2]}, {0, 1, 2});
            if (one.raycast(o, d, 100, h) && (brute < 0 || h.t < brute)) brute = h.t;
        }
        CollisionMesh::Hit h;
        const bool hit = mesh.raycast(o, d, 100, h);
        ASSERT_EQ(hit, brute >= 0) << r;
        if (hit) {
            EXPECT_NEAR(h.t, brute, 1e-4f) << r;
        }
    }
}
