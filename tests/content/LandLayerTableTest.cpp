/*
 * Checks which physics layers collide, from the declared rows through to a running physics world.
 * The rows must agree with each other, the table built from them must be symmetric and give the
 * expected answer for chosen pairs, and applying it must leave the physics system with the same
 * table. The layer numbers are compared with the core ones at compile time, so a mismatch there
 * stops the build before any test runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/physics/LayerTable.hpp"
#include "core/Layer.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/physics2d/Physics2D.hpp"

namespace {

using namespace content::layers;

// A layer without a row declares nothing, so a row that lists such a layer fails the agreement
// test.
bool declares(int a, int b) {
    for (const auto& r : content::layerRows())
        if (r.layer == a) return std::find(r.meets.begin(), r.meets.end(), b) != r.meets.end();
    return false;
}

TEST(LandLayerTableTest, RowsAgreeAndTheTableIsSymmetric) {
    for (const auto& r : content::layerRows())
        for (int b : r.meets)
            EXPECT_TRUE(declares(b, r.layer)) << r.name << " lists " << b << " but not back";
    const eng::CollisionTable t = content::gameCollisionTable();
    // Goes over all 32 layers, including numbers that have no row of their own.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            EXPECT_EQ(t.collides(a, b), t.collides(b, a)) << a << "," << b;
}

TEST(LandLayerTableTest, PairsMeetAsThePlayNeeds) {
    struct Case {
        int a, b;
        bool meet;
    };
    const Case cases[] = {
        {meatMouth, meat, true},
        {plantMouth, plant, true},
        {plantMouth, meat, false},
        {meatMouth, plant, false},
        {meat, water, true},
        {duck, water, false},
        {meat, terrainOnly, true},
        {duck, terrainOnly, true},
        {meat, defaultLayer, true},
        {duck, defaultLayer, true},
        {meat, meat, true},
        {meatMouth, duck, true},
        {plant, meat, false},
        {plant, plant, false},
        {water, terrainOnly, false},
        {sensor, plant, true},
        {sensor, meat, true},
        {sensor, sensor, false},
        {missile, meat, true},
        {missile, water, false},
        {outOfPhysics, meat, false},
        {outOfPhysics, defaultLayer, false},
        {outOfPhysics, outOfPhysics, false},
        {20, meat, false},
        {20, 21, true},
    };
    // Each pair is asked in one order only; the symmetry test above covers the other.
    const eng::CollisionTable t = content::gameCollisionTable();
    for (const Case& c : cases)
        EXPECT_EQ(t.collides(c.a, c.b), c.meet) << c.a << "," << c.b;
}

// The numbers are the game's own: both tables give each layer its number, and the terrain mask
// (layers 0, 4 and 15) is made of the table's default, water and terrain-only layers.
static_assert(water == 4 && Layer::SceneObject::water == 4);
static_assert(plant == 8 && Layer::SceneObject::plant == 8);
static_assert(plantMouth == 9 && Layer::SceneObject::plantMouth == 9);
static_assert(meat == 10 && Layer::SceneObject::meat == 10);
static_assert(meatMouth == 11 && Layer::SceneObject::meatMouth == 11);
static_assert(duck == 14 && Layer::SceneObject::duck == 14);
// The mask has one bit per layer: 1 + 16 + 32768 = 32785.
static_assert(defaultLayer == 0 && terrainOnly == 15 && Layer::terrain == 32785);

TEST(LandLayerTableTest, AppliesToThePhysicsWorld) {
    eng::HeadlessRunner runner;
    // The world takes ownership of the system, so this reference must not outlive the runner.
    auto& physics = static_cast<eng::Physics2D&>(
        runner.world().addSystem(std::make_unique<eng::Physics2D>(runner.world())));
    content::applyLayerTable(physics);
    EXPECT_EQ(physics.collisionTable(), content::gameCollisionTable());
    EXPECT_FALSE(physics.layersCollide(duck, water));
}

}  // namespace
