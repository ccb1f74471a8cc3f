/*
 * Runs whole frames against a null backend and checks what the render system decided to draw.
 * World objects with renderers go in, world.step advances and renders a frame, and the results are
 * read from the draw statistics, the static batches and the last frame's passes. Those results
 * describe the most recent step, so each change to the scene needs another step before it can be
 * checked.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/ParticleSystem.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystemRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/null/NullBackend.hpp"

using namespace eng;

namespace {

// The members depend on their order: the render system joins the world before the camera is
// created. The world owns the system, and rs is only a reference to it.
struct Scene : ::testing::Test {
    World world;
    RenderSystem& rs = static_cast<RenderSystem&>(
        world.addSystem(std::make_unique<RenderSystem>(std::make_unique<NullBackend>(), 640, 360)));
    SceneObject& camObj = world.create("Camera");
    Camera& cam = camObj.addComponent<Camera>();

    // Lays side × side static quads on a 2-unit grid, with the first one centred at (origin,
    // origin). They share one mesh and one material, so only their chunk can separate them into
    // batches.
    void ground(int side, MaterialPtr mat, float origin) {
        auto quad = primitives::quad(2, 2);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                SceneObject& o = world.create("Piece");
                o.node().setPosition({2.0f * x + origin, 2.0f * y + origin, 0});
                o.addComponent<MeshRenderer>(quad, mat).setStatic(true);
            }
    }
};

}  // namespace

TEST_F(Scene, GroundOfAStageTakesAFewDrawCallsAndIsCulledByChunk) {
    ground(128, makeMaterial("Ground"), -128);
    camObj.node().setPosition({0, 0, -400});  // far enough to see everything
    world.step(1.0f / 30);
    EXPECT_EQ(rs.staticBatches().memberCount(), 128u * 128u);
    const size_t batches = rs.staticBatches().batches().size();
    // 256 / 32 gives 8 chunks a side, 64 in all; the limit allows for 9 a side, 9 × 9 = 81.
    EXPECT_LE(batches, 81u);  // 256 world units in 32-unit chunks, plus edges
    EXPECT_EQ(rs.stats().drawCalls, static_cast<int>(batches));
    EXPECT_EQ(rs.stats().triangles, 128 * 128 * 2);

    // Close up, most chunks are outside the view and are not drawn.
    camObj.node().setPosition({0, 0, -20});
    world.step(1.0f / 30);
    // With the 60° default field of view, 20 units away shows about 41 × 23 units, so only the
    // chunks around the centre remain.
    EXPECT_LT(rs.stats().drawCalls, 16);
    EXPECT_GT(rs.culledLastFrame(), 40);

    // Looking away, nothing is drawn.
    camObj.node().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    world.step(1.0f / 30);
    EXPECT_EQ(rs.stats().drawCalls, 0);
}

TEST_F(Scene, DifferentMaterialsAndChangesRebuildTheBatches) {
    auto a = makeMaterial("A"), b = makeMaterial("B");
    // Centres run from 1 to 7, so the quads cover 0 to 8 on both axes and touch no chunk border.
    ground(4, a, 1);  // all inside one chunk
    SceneObject& odd = world.create("Odd");
    auto& r = odd.addComponent<MeshRenderer>(primitives::quad(), b);
    odd.node().setPosition({3, 3, 0});
    r.setStatic(true);
    camObj.node().setPosition({0, 0, -50});
    world.step(1.0f / 30);
    // The odd piece shares the chunk but not the material, and a batch holds a single material:
    // one batch for A and one for B.
    EXPECT_EQ(rs.staticBatches().batches().size(), 2u);
    // A camera's mask hides a layer, batched or not.
    odd.setLayer(5);
    // Clearing bit 5 hides the odd piece's batch, which leaves the draw of the 16 ground pieces.
    cam.cullingMask = ~(1u << 5);
    world.step(1.0f / 30);
    EXPECT_EQ(rs.stats().drawCalls, 1);
    cam.cullingMask = ~0u;
    world.destroy(odd);
    // A destroyed object is still drawn in the step that destroys it, so the batches lose it only
    // in the second step.
    world.step(1.0f / 30);
    world.step(1.0f / 30);
    EXPECT_EQ(rs.staticBatches().batches().size(), 1u);
    EXPECT_EQ(rs.staticBatches().memberCount(), 16u);
}

TEST_F(Scene, BlendedThingsDrawFarToNearAndSpritesShareADraw) {
    auto tex = std::make_shared<Texture>(4, 4);
    auto sprite = makeSprite(tex, 4);
    // The depths are deliberately out of order, so creation order cannot pass for sorting.
    for (float z : {5.0f, 9.0f, 7.0f}) {
        SceneObject& s = world.create("Sprite");
        s.node().setPosition({0, 0, z});
        s.addComponent<SpriteRenderer>(sprite);
    }
    SceneObject& glass = world.create("Glass");
    glass.node().setPosition({0, 0, 8});
    glass.addComponent<MeshRenderer>(primitives::quad(), makeMaterial("Glass", {1, 1, 1, 0.5f}));
    world.step(1.0f / 30);
    const auto& pass = rs.lastFrame().passes.at(0);
    // Far to near: sprite 9, glass 8, then sprites 7 and 5 merged into one draw.
    ASSERT_EQ(pass.blended.size(), 3u);
    // Sprite draws carry no mesh, since their corners come from the frame's shared quad vertices;
    // the glass keeps its own mesh.
    EXPECT_EQ(pass.blended[0].mesh, nullptr);
    EXPECT_NE(pass.blended[1].mesh, nullptr);
    // Two sprites at 6 each make 12. The sprite at 9 cannot join them because the glass at 8 must
    // be drawn in between.
    EXPECT_EQ(pass.blended[2].count, 12u);
    EXPECT_EQ(rs.stats().drawCalls, 3);
}

TEST_F(Scene, ParticlesDrawAsOneBlendedBatchOfCameraFacingSquares) {
    SceneObject& o = world.create("Sparks");
    o.node().setPosition({0, 0, 10});
    auto& ps = o.addComponent<ParticleSystem>();
    // With automatic play off, the only particles are the five emitted by hand.
    ps.settings().playOnStart = false;
    // Equal start and end sizes keep a square 2 units wide at any age, so the width check below
    // does not depend on the time step.
    ps.settings().startSize = ps.settings().endSize = 2;
    o.addComponent<ParticleSystemRenderer>();
    world.step(1.0f / 30);
    EXPECT_EQ(rs.stats().drawCalls, 0);  // nothing alive, nothing drawn
    ps.emit(5);
    world.step(1.0f / 30);
    ASSERT_EQ(ps.particles().size(), 5u);
    const auto& pass = rs.lastFrame().passes.at(0);
    ASSERT_EQ(pass.blended.size(), 1u);
    // Five squares of two triangles each: 5 × 6 = 30.
    EXPECT_EQ(pass.blended[0].count, 30u);
    // Each square faces the camera: its corners share the particle's depth.
    const QuadVertex* v = &rs.lastFrame().quadVertices[pass.blended[0].first];
    const glm::vec3 p = ps.particles()[0].position;
    EXPECT_NEAR(v[0].position.z, p.z, 1e-4f);
    EXPECT_NEAR(std::abs(v[1].position.x - v[0].position.x), 2, 1e-4f);
}

TEST_F(Scene, CopiesOfLiveObjectsAndTheLightAreSeen) {
    SceneObject& box = world.create("Box");
    box.node().setPosition({0, 0, 10});
    box.addComponent<MeshRenderer>(primitives::cube(), makeMaterial("Box"));
    world.step(1.0f / 30);
    EXPECT_EQ(rs.stats().drawCalls, 1);
    // The original has already been through a frame. Its copy must be drawn without adding a
    // renderer to it here.
    SceneObject& copy = world.instantiate(box);
    copy.node().setPosition({1, 0, 10});
    SceneObject& camCopy = world.instantiate(camObj);
    camCopy.setTag("MainCamera");
    world.step(1.0f / 30);
    EXPECT_EQ(rs.stats().drawCalls, 4);  // two boxes, two cameras
    // The first camera has no tag, so the tagged copy becomes the main one although it was created
    // later.
    EXPECT_EQ(Camera::main(), camCopy.getComponent<Camera>());

    SceneObject& sun = world.create("Sun");
    sun.node().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    sun.addComponent<Light>().ambient = {0.1f, 0.2f, 0.3f, 1};
    world.step(1.0f / 30);
    EXPECT_NEAR(rs.lastFrame().lightDirection.x, 1, 1e-5f);  // +z turned to +x
    EXPECT_EQ(rs.lastFrame().ambient.b, 0.3f);
}
