/*
 * Checks that static batches are kept while nothing changes and are brought up to date when a
 * member does change. Each test starts from a ground of 16 quads already merged into one batch,
 * makes a change, runs a frame and compares the members, batches, triangles and draw calls. The
 * number of chunks rebuilt in the last update shows that the work stays limited to what was
 * touched.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/null/NullBackend.hpp"

using namespace eng;

namespace {

// A 4 x 4 ground of 2-unit quads under one root, all inside the chunk at the origin, seen by a
// camera far enough back to see it all.
struct Ground {
    World world;
    RenderSystem& rs = static_cast<RenderSystem&>(
        world.addSystem(std::make_unique<RenderSystem>(std::make_unique<NullBackend>(), 640, 360)));
    MaterialPtr material = makeMaterial("Ground");
    MeshPtr quad = primitives::quad(2, 2);
    SceneObject& root = world.create("Ground");
    std::vector<SceneObject*> pieces;

    // Centres at 1, 3, 5 and 7 make the ground cover 0 to 8 on both axes, and the camera stands
    // over its middle.
    Ground() {
        SceneObject& cam = world.create("Camera");
        cam.node().setPosition({4, 4, -60});
        cam.addComponent<Camera>();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                SceneObject& o = world.create("Piece", &root.node());
                o.node().setPosition({2.0f * x + 1, 2.0f * y + 1, 0});
                o.addComponent<MeshRenderer>(quad, material).setStatic(true);
                pieces.push_back(&o);
            }
        // Builds the first batches, so that whatever a test does next is a change to existing
        // batches and not part of the first build.
        frame();
    }
    void frame() { world.step(1.0f / 30); }
    MeshRenderer& renderer(int i) { return *pieces[size_t(i)]->getComponent<MeshRenderer>(); }
    const StaticBatcher& batches() { return rs.staticBatches(); }
    // Counts over all batches, so a piece that moves to another batch keeps the total: 16 quads
    // give 32 triangles.
    size_t batchedTriangles() {
        size_t n = 0;
        for (const auto& b : batches().batches())
            n += b.mesh->triangles().size() / 3;
        return n;
    }
};

}  // namespace

TEST(StaticBatches, AFrameWithoutChangesRebuildsNothing) {
    Ground g;
    ASSERT_EQ(g.batches().memberCount(), 16u);
    ASSERT_EQ(g.batches().batches().size(), 1u);
    // Kept to compare addresses later: the merged mesh must be the same object, not an equal one
    // built anew.
    const Mesh* merged = g.batches().batches()[0].mesh.get();
    // Something else moving is no change to the ground.
    SceneObject& mover = g.world.create("Mover");
    for (int i = 0; i < 3; ++i) {
        mover.node().setPosition({float(i), 0, 0});
        g.frame();
        EXPECT_EQ(g.batches().rebuiltLastUpdate(), 0);
    }
    EXPECT_EQ(g.batches().batches()[0].mesh.get(), merged);
    EXPECT_EQ(g.rs.stats().drawCalls, 1);
}

// Every change a member can go through shows in the batches by the next frame, and only the
// chunks it touches are built again.
TEST(StaticBatches, EachKindOfChangeShowsInTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(Ground&)> change;
        size_t members, batches, triangles;
        int drawCalls;
        int frames = 1;
    };
    // The starting state is 16 members, 1 batch, 32 triangles and 1 draw call. Swapping one quad
    // for a cube gives 30 + 12 = 42 triangles. A piece that stops being static leaves 15 in the
    // batch and is drawn by itself, hence 2 draw calls.
    const Case cases[] = {
        {"moved to another chunk",
         [](Ground& g) {
             // x = 100 is in another chunk and out of sight: at 60 units the view reaches about 62
             // to each side of x = 4. That makes two batches but one draw call.
             g.pieces[0]->node().setPosition({100, 1, 0});
         },
         16, 2, 32, 1},
        {"new material", [](Ground& g) { g.renderer(0).setSharedMaterial(makeMaterial("B")); }, 16,
         2, 32, 2},
        {"own material copies", [](Ground& g) { g.renderer(0).material(); }, 16, 2, 32, 2},
        {"new mesh", [](Ground& g) { g.renderer(0).setMesh(primitives::cube()); }, 16, 1, 42, 1},
        {"other layer", [](Ground& g) { g.pieces[0]->setLayer(5); }, 16, 2, 32, 2},
        {"disabled", [](Ground& g) { g.renderer(0).setEnabled(false); }, 15, 1, 30, 1},
        {"deactivated", [](Ground& g) { g.pieces[0]->setActive(false); }, 15, 1, 30, 1},
        // Drawn in the frame that destroys it, gone from the next.
        {"destroyed", [](Ground& g) { g.world.destroy(*g.pieces[0]); }, 15, 1, 30, 1, 2},
        {"no longer static", [](Ground& g) { g.renderer(0).setStatic(false); }, 15, 1, 30, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh ground for each case, so that no change carries over into the next.
        Ground g;
        c.change(g);
        for (int i = 0; i < c.frames; ++i)
            g.frame();
        EXPECT_EQ(g.batches().memberCount(), c.members);
        EXPECT_EQ(g.batches().batches().size(), c.batches);
        EXPECT_EQ(g.batchedTriangles(), c.triangles);
        EXPECT_EQ(g.rs.stats().drawCalls, c.drawCalls);
        // Two is the most a single change may cost, as when a piece leaves one chunk and enters
        // another.
        EXPECT_LE(g.batches().rebuiltLastUpdate(), 2);
    }
}

TEST(StaticBatches, MovesAndMeshEditsReachTheMergedVertices) {
    Ground g;
    // Looks the batch up on every call, because a rebuild may replace it.
    auto minX = [&] { return g.batches().batches().at(0).bounds.min.x; };
    ASSERT_FLOAT_EQ(minX(), 0);
    g.root.node().setPosition({3, 0, 0});  // a parent's move moves every member
    g.frame();
    EXPECT_FLOAT_EQ(minX(), 3);
    // The ground now covers 3 to 11, still within one 32-unit chunk, so a single rebuild serves
    // all 16 moves.
    EXPECT_EQ(g.batches().rebuiltLastUpdate(), 1);

    // The shared quad grows in place: every member draws the bigger one.
    std::vector<glm::vec3> v = g.quad->vertices();
    for (auto& p : v)
        p *= 2.0f;
    g.quad->setVertices(v);
    g.quad->recalculateBounds();
    g.frame();
    // The leftmost centre is at 3 + 1 = 4 and the doubled quad reaches 2 to its left, so the edge
    // is at 2.
    EXPECT_FLOAT_EQ(minX(), 3 + 1 - 2);
}

TEST(StaticBatches, ARendererMadeStaticJoinsAndCopiesJoinToo) {
    Ground g;
    SceneObject& extra = g.world.create("Extra", &g.root.node());
    extra.node().setPosition({5, 5, 0});
    // Same mesh, material and chunk as the ground, so only the missing static flag keeps it out of
    // the batch.
    auto& r = extra.addComponent<MeshRenderer>(g.quad, g.material);
    g.frame();
    EXPECT_EQ(g.batches().memberCount(), 16u);
    // One draw for the batch and one for the extra piece.
    EXPECT_EQ(g.rs.stats().drawCalls, 2);
    r.setStatic(true);
    g.frame();
    EXPECT_EQ(g.batches().memberCount(), 17u);
    EXPECT_EQ(g.rs.stats().drawCalls, 1);
    // The copy takes over the static flag, so it joins without a call to setStatic: 18 quads, 36
    // triangles.
    g.world.instantiate(extra);
    g.frame();
    EXPECT_EQ(g.batches().memberCount(), 18u);
    EXPECT_EQ(g.batchedTriangles(), 36u);
}
