#include "content/lands/LandFood.hpp"
#include "map/Map.hpp"
#include "play/food/Bush.hpp"
#include "play/food/Fruit.hpp"
#include "tests/play/CreatureFixture.hpp"

namespace {

struct CountingGrower : IFruitController {
    int eaten = 0;
    void EatFruit() override { ++eaten; }
};

constexpr int fps = 30;
constexpr float growing = 15.0f;

}  // namespace

class PlantTest : public CreatureTest {
protected:
    PlantTest() { Map::get().Create(10, 10); }
    ~PlantTest() override { Map::get().Create(0, 0); }

    eng::SceneObject& plantObject(const char* name, glm::vec2 at) {
        eng::SceneObject& o = world().create(name);
        o.node().setPosition({at.x, at.y, 0});
        auto& c = o.addComponent<eng::CircleCollider2D>();
        c.setRadius(0.45f);
        c.setIsTrigger(true);
        return o;
    }
    void seconds(float s) { frames(static_cast<int>(s * fps + 0.5f)); }
};

// Eaten, a bush is hidden for the growing time, then grows back over its clip and only then
// can be eaten again.
TEST_F(PlantTest, ABushRegrowsWhereItStands) {
    eng::SceneObject& o = plantObject("Bush", {3, 3});
    content::landFood::makeBush(o);
    Bush& bush = *o.getComponent<Bush>();
    Creature& c = makeCreature(0, {30, 30});
    frames(1);
    EXPECT_TRUE(bush.IsEatable(c));
    EXPECT_FALSE(bush.IsDangerous(c));
    EXPECT_EQ(bush.GetPosition(), glm::vec2(3, 3));
    EXPECT_FLOAT_EQ(bush.GetSize(), 1.15f);

    bush.Eat();
    EXPECT_FALSE(bush.collider->enabled());
    EXPECT_FALSE(bush.IsEatable(c));  // a second mouth in the same step finds nothing
    EXPECT_EQ(o.node().localScale(), glm::vec3(0));
    seconds(growing - 0.5f);
    EXPECT_EQ(o.node().localScale(), glm::vec3(0));
    seconds(1.0f);  // growing now
    EXPECT_GT(o.node().localScale().x, 0.0f);
    EXPECT_FALSE(bush.IsEatable(c));
    seconds(content::landFood::growLength);
    EXPECT_TRUE(bush.collider->enabled());
    EXPECT_TRUE(bush.IsEatable(c));
    EXPECT_NEAR(o.node().localScale().x, 1.0f, 1e-5);
    EXPECT_FALSE(world().findObjectsOfType<Bush>().empty());  // it is never destroyed
}

// A fruit takes its cell at once, grows hidden, and once eaten frees the cell, tells its grower
// and is gone. A second Eat changes nothing.
TEST_F(PlantTest, AFruitIsEatenOnceAndFreesItsCell) {
    eng::SceneObject& o = plantObject("Fruit", {0, 0});
    content::landFood::makeFruit(o, true);
    Fruit& fruit = *o.getComponent<Fruit>();
    Creature& c = makeCreature(0, {30, 30});
    CountingGrower grower;
    fruit.Begin(grower, {4, 6});
    EXPECT_EQ(Map::get().Get(2, 3), static_cast<uint8_t>(GridType::Soil));
    EXPECT_EQ(o.node().position(), glm::vec3(4, 6, 0));
    EXPECT_FALSE(fruit.IsEatable(c));
    seconds(growing + content::landFood::growLength + 0.2f);
    ASSERT_TRUE(fruit.IsEatable(c));

    EXPECT_TRUE(fruit.Eat().poison);
    EXPECT_FALSE(fruit.IsEatable(c));
    Map::get().CreatePlant({4, 6});  // someone else's plant on the cell now
    fruit.Eat();
    EXPECT_EQ(grower.eaten, 1);
    EXPECT_EQ(Map::get().Get(2, 3), static_cast<uint8_t>(GridType::Soil));
    frames(1);
    EXPECT_TRUE(world().findObjectsOfType<Fruit>().empty());
}

// Two mouths that touch one fruit in the same physics step: one eats it, the other gets
// nothing, the grower hears of it once and the cell is freed once.
TEST_F(PlantTest, TwoMouthsInOneStepEatAFruitOnce) {
    eng::SceneObject& o = plantObject("Fruit", {0, 0});
    content::landFood::makeFruit(o, false);
    Fruit& fruit = *o.getComponent<Fruit>();
    CountingGrower grower;
    fruit.Begin(grower, {8, 8});
    seconds(growing + content::landFood::growLength + 0.2f);
    ASSERT_TRUE(fruit.collider->enabled());

    Creature& a = makeCreature(0, {7.8f, 8});
    Creature& b = makeCreature(0, {8.2f, 8});
    giveMouth(a);
    giveMouth(b);
    frames(3);
    EXPECT_EQ(grower.eaten, 1);
    EXPECT_NEAR(a.size + b.size, 1.15f * 0.05f, 1e-5);
    EXPECT_EQ(Map::get().Get(4, 4), 0);
    EXPECT_TRUE(world().findObjectsOfType<Fruit>().empty());
}
