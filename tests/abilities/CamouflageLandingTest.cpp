#include "abilities/Camouflage.hpp"
#include "abilities/DiggingAction.hpp"
#include "abilities/Jumping.hpp"
#include "abilities/Landing.hpp"
#include "abilities/Wing.hpp"
#include "content/physics/LayerTable.hpp"
#include "core/Templates.hpp"
#include "tests/abilities/MovementFixture.hpp"

TEST_F(MovementTest, CamouflageSwapsTheBodyLookAndHidesTheCreature) {
    Creature& c = steered();
    auto& hide = give<Camouflage>(c, "Camouflage", 0);
    Templates::get().camouflageMaterial = eng::makeMaterial("Camouflage");
    auto* body = c.root->object().getComponent<eng::MeshRenderer>();
    // The skin goes on as a material of the body's own after the abilities are made; the end
    // of the camouflage must give that back, not the plain material it first saw.
    eng::MaterialPtr skinned = body->material();
    ASSERT_NE(skinned, skin);
    c.ActiveAbility(hide);
    EXPECT_TRUE(c.untouchable);
    EXPECT_FLOAT_EQ(c.speedController, 0.8f);
    EXPECT_EQ(body->sharedMaterial(), Templates::get().camouflageMaterial);
    EXPECT_FALSE(hide.IsControllingLegs());
    c.ActiveAbility(hide);
    EXPECT_FALSE(c.untouchable);
    EXPECT_FLOAT_EQ(c.speedController, 1);
    EXPECT_EQ(body->sharedMaterial(), skinned);
    Templates::get().camouflageMaterial = nullptr;
}

TEST_F(MovementTest, CamouflageEndsWhenStaminaRunsOut) {
    Creature& c = steered();
    auto& hide = give<Camouflage>(c, "Camouflage", 0);
    c.stamina = 12;
    c.ActiveAbility(hide);
    seconds(1);
    EXPECT_FALSE(hide.IsInUse());
    EXPECT_FALSE(c.untouchable);
}

namespace {

// A mountain as the map builder puts one: a solid circle on the terrain layer and its cell
// marked in the occupancy grid.
void mountainAt(eng::World& world, glm::ivec2 cell) {
    eng::SceneObject& m = world.create("Mountain");
    m.setLayer(15);
    m.node().setPosition({cell.x * 2.0f, cell.y * 2.0f, 0});
    m.addComponent<eng::CircleCollider2D>().setRadius(1.1f);
    Map::get().Set(cell.x, cell.y, static_cast<uint8_t>(GridType::Terrain));
}

}  // namespace

// A flight or a dig passes over (or under) mountains; a body put down inside one would be
// stuck there, so it is moved to the nearest free cell.
TEST_F(MovementTest, ABodyThatLandsInAMountainIsMovedToTheNearestFreeCell) {
    Map::get().Create(10, 10);
    for (int x = 3; x <= 5; ++x)
        mountainAt(world(), {x, 5});
    mountainAt(world(), {4, 4});
    mountainAt(world(), {4, 6});
    content::applyLayerTable(*physics);
    Creature& c = steered({8, 4});
    c.transform->object().setLayer(content::layers::creatureShell);
    EXPECT_FALSE(Landing::IsBlocked(c));
    auto& wing = give<Wing>(c, "Wing", 0);
    c.ActiveAbility(wing);
    seconds(0.5f);
    c.SetPosition({8, 10, 0});  // flown over the range, coming down in the middle of it
    frames(1);
    EXPECT_TRUE(Landing::IsBlocked(c));
    c.ActiveAbility(wing);
    seconds(1.5f);
    ASSERT_FALSE(wing.IsInUse());
    const glm::vec3 p = c.transform->position();
    const glm::ivec2 cell(static_cast<int>(std::lround(p.x / 2)),
                          static_cast<int>(std::lround(p.y / 2)));
    EXPECT_EQ(Map::get().Get(cell.x, cell.y), 0) << cell.x << "," << cell.y;
    EXPECT_EQ(std::abs(cell.x - 4) + std::abs(cell.y - 5), 2) << "the nearest ring of free cells";
    EXPECT_FALSE(Landing::IsBlocked(c));

    // On free ground nothing moves; with no map there is nothing to go by.
    const glm::vec3 before = c.transform->position();
    Landing::SettleOnFreeGround(c);
    EXPECT_EQ(c.transform->position(), before);
    Map::get().Create(0, 0);
    c.SetPosition({8, 10, 0});
    frames(1);
    Landing::SettleOnFreeGround(c);
    EXPECT_NEAR(c.transform->position().x, 8, 1e-4);
}

TEST_F(MovementTest, ABodyOutsideTheMapIsBlocked) {
    Map::get().Create(4, 4);
    Creature& c = steered({-4, 2});
    EXPECT_TRUE(Landing::IsBlocked(c));
    Landing::SettleOnFreeGround(c);
    frames(1);
    EXPECT_NEAR(c.transform->position().x, 0, 1e-4);
    EXPECT_FALSE(Landing::IsBlocked(c));
}
