/*
 * Builds every land's templates in a headless world and checks them as data, with no picture
 * drawn: counts and names against landList(), then layers, colliders, mesh sizes and atlas
 * coordinates. The fixture makes the lands afresh for each test, so what one test places or adds
 * cannot reach the next. Most tests only read the templates. The one about placed water
 * instantiates some, adds a physics system and runs a frame before it queries. The checks on water
 * boxes and on placed water lean on each other: the first proves each box holds its cell centre,
 * the second that a point query finds it there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/lands/GroundAtlas.hpp"
#include "content/lands/GroundPieces.hpp"
#include "content/lands/Lands.hpp"
#include "content/physics/LayerTable.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "map/LandList.hpp"

namespace {

// Member order matters: the runner is constructed first, since the constructor body needs its
// world, and destroyed last, after the lands and the material that refer to what was built in it.
class LandTemplatesTest : public ::testing::Test {
protected:
    LandTemplatesTest() : material(content::makeMapMaterial()) {
        lands = content::buildLands(runner.world(), material);
    }
    eng::HeadlessRunner runner;
    eng::MaterialPtr material;
    std::vector<Land> lands;
};

eng::MeshRenderer& rendererOf(const eng::Ref<eng::SceneObject>& o) {
    auto* r = o->getComponent<eng::MeshRenderer>();
    EXPECT_NE(r, nullptr) << o->name();
    return *r;
}

// Lowest point of a mesh above the ground (heights grow toward -z).
float topHeight(const eng::MeshRenderer& r) {
    // Up is toward -z, so the smallest z is the highest point: a mesh reaching from z = 0 to z =
    // -0.8 gives 0.8.
    return -r.mesh()->bounds().min.z;
}

TEST_F(LandTemplatesTest, EveryLandHasItsPiecesAndObjects) {
    const auto& list = landList();
    ASSERT_EQ(lands.size(), list.size());
    // The placed-water test takes its pieces from slot 3 as the desert, so this order is relied
    // on.
    EXPECT_EQ(lands[3].Name, "Desert");
    for (size_t slot = 0; slot < lands.size(); ++slot) {
        const Land& land = lands[slot];
        SCOPED_TRACE(land.Name);
        EXPECT_EQ(land.Name, list[slot].name);
        ASSERT_EQ(land.grounds.size(), 23u);
        EXPECT_EQ(static_cast<int>(land.food.size()), list[slot].foodCount);
        EXPECT_EQ(static_cast<int>(land.environment.size()), list[slot].decorationCount);
        EXPECT_GE(land.interactiveObjects.size(), 2u);
        ASSERT_TRUE(land.mountain);
        ASSERT_TRUE(land.texture);
        EXPECT_EQ(land.texture->width(), content::kAtlasWidth);
        // Each land is compared with the next slot, and the modulo brings the last one round to
        // the first.
        EXPECT_NE(land.texture, lands[(slot + 1) % lands.size()].texture);
        for (const auto& g : land.grounds) {
            ASSERT_TRUE(g);
            EXPECT_TRUE(g->isTemplate());
            const auto& r = rendererOf(g);
            EXPECT_TRUE(r.isStatic());
            // Compared by identity: all lands share the one material, and a land is shown by
            // setting its atlas as that material's texture.
            EXPECT_EQ(r.sharedMaterial(), material);
            EXPECT_EQ(r.mesh()->vertexCount(), 4u);
            EXPECT_FLOAT_EQ(r.mesh()->bounds().min.z, 0.0f);
            // Cells are placed 2 units apart, so a piece exactly 2 wide meets its neighbour with
            // neither gap nor overlap.
            EXPECT_FLOAT_EQ(r.mesh()->bounds().size().x, 2.0f);
        }
    }
}

// Plants are triggers on the plant layer; mountains are solid on a terrain layer.
TEST_F(LandTemplatesTest, ObjectsCarryTheirColliders) {
    for (const Land& land : lands) {
        SCOPED_TRACE(land.Name);
        std::vector<eng::Ref<eng::SceneObject>> plants = land.food;
        plants.insert(plants.end(), land.interactiveObjects.begin(), land.interactiveObjects.end());
        for (const auto& p : plants) {
            EXPECT_EQ(p->layer(), content::layers::plant) << p->name();
            auto* c = p->getComponent<eng::CircleCollider2D>();
            ASSERT_NE(c, nullptr) << p->name();
            EXPECT_TRUE(c->isTrigger());
        }
        const int ml = land.mountain->layer();
        EXPECT_TRUE(ml == 0 || ml == 15);
        auto* mc = land.mountain->getComponent<eng::CircleCollider2D>();
        ASSERT_NE(mc, nullptr);
        EXPECT_FALSE(mc->isTrigger());
        // The mountain covers its own cell centre, never a neighbour's (2 units away).
        EXPECT_GT(mc->radius(), 0.5f);
        EXPECT_LT(mc->radius(), 2.0f);
        for (const auto& d : land.environment)
            EXPECT_EQ(d->getComponent<eng::Collider2D>(), nullptr) << d->name();

        // Templates are found by land and name, the tree's fruit among them.
        EXPECT_EQ(runner.world().findTemplate(land.Name + "/Ground07"), land.grounds[7].get());
        EXPECT_EQ(runner.world().findTemplate(land.Name + "/Mountain"), land.mountain.get());
        eng::SceneObject* fruit = runner.world().findTemplate(land.Name + "/Fruit");
        ASSERT_NE(fruit, nullptr);
        EXPECT_EQ(fruit->layer(), content::layers::plant);
        ASSERT_NE(fruit->getComponent<eng::CircleCollider2D>(), nullptr);
        EXPECT_TRUE(fruit->getComponent<eng::CircleCollider2D>()->isTrigger());
    }
}

// Decoration stays under a resting creature (0.8 up), everything under a flying one (4 up);
// meshes stay small.
TEST_F(LandTemplatesTest, PropsAreLowAndSmall) {
    for (const Land& land : lands) {
        SCOPED_TRACE(land.Name);
        for (const auto& d : land.environment) {
            EXPECT_LE(topHeight(rendererOf(d)), 0.85f) << d->name();
            EXPECT_TRUE(rendererOf(d).isStatic());
        }
        std::vector<eng::Ref<eng::SceneObject>> all = land.environment;
        all.insert(all.end(), land.food.begin(), land.food.end());
        all.insert(all.end(), land.interactiveObjects.begin(), land.interactiveObjects.end());
        all.push_back(land.mountain);
        for (const auto& o : all) {
            const auto& r = rendererOf(o);
            // A flying creature is 4 up, so this keeps at least 0.4 of clearance.
            EXPECT_LT(topHeight(r), 3.6f) << o->name();
            // The list holds three indices for each triangle, so 200 triangles are 600 entries.
            EXPECT_LE(r.mesh()->triangles().size() / 3, 200u) << o->name();
            EXPECT_EQ(r.mesh()->colors().size(), r.mesh()->vertexCount());
        }
    }
}

TEST_F(LandTemplatesTest, WaterPiecesHaveOneWaterBoxOverTheirWater) {
    for (const Land& land : lands) {
        for (int piece = 0; piece < content::kGroundPieceCount; ++piece) {
            SCOPED_TRACE(land.Name + " piece " + std::to_string(piece));
            const auto& g = land.grounds[piece];
            auto boxes = g->getComponents<eng::BoxCollider2D>();
            // Piece 0 is grass and those from 14 on are dirt; neither may carry a collider.
            const bool water = piece >= 1 && piece <= 13;
            if (!water) {
                EXPECT_EQ(g->getComponent<eng::Collider2D>(), nullptr);
                continue;
            }
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(g->layer(), content::layers::water);
            EXPECT_FALSE(boxes[0]->isTrigger());
            // The box's corners in the piece's own space, where the cell runs from -1 to 1: offset
            // 0 with size 2 gives exactly the whole cell.
            const glm::vec2 lo = boxes[0]->offset() - boxes[0]->size() * 0.5f;
            const glm::vec2 hi = boxes[0]->offset() + boxes[0]->size() * 0.5f;
            EXPECT_TRUE(lo.x < 0 && lo.y < 0 && hi.x > 0 && hi.y > 0);  // the cell centre
            // Staying within the cell keeps a box from answering for the cell next door.
            EXPECT_TRUE(lo.x >= -1 && lo.y >= -1 && hi.x <= 1 && hi.y <= 1);
            // Every painted water point lies in the box (cell (u, v) → world 2u - 1, 2v - 1).
            for (int i = 0; i <= 40; ++i)
                for (int j = 0; j <= 40; ++j) {
                    const glm::vec2 uv{i / 40.0f, j / 40.0f};
                    // Positive distance means water. Points within 0.01 of the shore are left out,
                    // so the box need not match the painted line exactly. The test runs one way
                    // only: the box may also cover some grass.
                    if (content::groundDistance(piece, uv) <= 0.01f) continue;
                    const glm::vec2 w = uv * 2.0f - 1.0f;
                    EXPECT_TRUE(w.x >= lo.x - 1e-4f && w.x <= hi.x + 1e-4f && w.y >= lo.y - 1e-4f &&
                                w.y <= hi.y + 1e-4f)
                        << uv.x << "," << uv.y;
                }
        }
    }
}

// A placed water piece is found by a point query at its cell centre on the water layer, as the
// occupancy grid asks; grass is not.
TEST_F(LandTemplatesTest, PlacedWaterIsSeenAtTheCellCentre) {
    eng::World& world = runner.world();
    auto* physics =
        static_cast<eng::Physics2D*>(&world.addSystem(std::make_unique<eng::Physics2D>(world)));
    content::applyLayerTable(*physics);
    const Land& desert = lands[3];
    // Grass, open water, an edge, an outer corner, two inner corners and dirt. At 2 units per
    // index, pieces 13 and 14 sit side by side at x = 26 and 28, so a water box that spilled over
    // to the dirt's centre would show.
    for (int piece : {0, 1, 2, 6, 10, 13, 14}) {
        eng::SceneObject& o = world.instantiate(*desert.grounds[piece]);
        o.node().setPosition({2.0f * piece, 8, 0});
    }
    runner.frames(1);
    for (int piece : {0, 1, 2, 6, 10, 13, 14}) {
        // The mask has only bit 4 set, so colliders on other layers cannot count as a hit.
        const bool hit = physics->overlapPoint({2.0f * piece, 8}, 1u << 4) != nullptr;
        EXPECT_EQ(hit, piece >= 1 && piece <= 13) << piece;
    }
}

TEST_F(LandTemplatesTest, GroundUvsPickDistinctAtlasCells) {
    const Land& land = lands[0];
    std::vector<std::pair<glm::vec2, glm::vec2>> rects;
    for (int piece = 0; piece < content::kGroundPieceCount; ++piece) {
        const auto& uv = rendererOf(land.grounds[piece]).mesh()->uv();
        ASSERT_EQ(uv.size(), 4u);
        // Starts inside out, so the first corner read sets both bounds.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& t : uv) {
            lo = glm::min(lo, t);
            hi = glm::max(hi, t);
        }
        EXPECT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= 1 && hi.y <= 1);
        // The width in pixels is the inner part alone: the gutter around each cell must stay
        // outside the coordinates.
        EXPECT_NEAR((hi.x - lo.x) * content::kAtlasWidth, content::kAtlasInner, 1e-3);
        for (const auto& [plo, phi] : rects) {
            // Two rectangles are apart when one ends before the other begins along either axis;
            // sharing an edge is allowed.
            const bool apart = hi.x <= plo.x || phi.x <= lo.x || hi.y <= plo.y || phi.y <= lo.y;
            EXPECT_TRUE(apart) << "piece " << piece << " overlaps an earlier one";
        }
        // Added after the comparison, so a piece never meets itself and each pair is checked once.
        rects.emplace_back(lo, hi);
    }
}

}  // namespace
