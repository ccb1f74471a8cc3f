#include <set>
#include <utility>

#include "content/lands/LandFood.hpp"
#include "core/Templates.hpp"
#include "map/Map.hpp"
#include "play/food/Fruit.hpp"
#include "play/food/FruitTree.hpp"
#include "play/food/MushroomController.hpp"
#include "tests/play/CreatureFixture.hpp"

namespace {

constexpr int fps = 30;

}  // namespace

// A world with an occupancy grid, the two mushroom templates (the second one poisonous, to
// tell them apart) and a fruit template.
class FoodGrowersTest : public CreatureTest {
protected:
    FoodGrowersTest() {
        for (bool poison : {false, true}) {
            eng::SceneObject& t = plantTemplate(poison ? "Toadstool" : "Mushroom");
            content::landFood::makeFruit(t, poison);
            Templates::get().mushrooms.emplace_back(&t);
        }
        fruit = &plantTemplate("Fruit");
        content::landFood::makeFruit(*fruit, false);
    }
    ~FoodGrowersTest() override {
        Templates::get().mushrooms.clear();
        Map::get().Create(0, 0);
    }

    eng::SceneObject& plantTemplate(const char* name) {
        eng::SceneObject& t = world().createTemplate(name);
        auto& c = t.addComponent<eng::CircleCollider2D>();
        c.setRadius(0.45f);
        c.setIsTrigger(true);
        return t;
    }
    MushroomController& grower() {
        return world().create("Mushrooms").addComponent<MushroomController>();
    }
    std::vector<Fruit*> fruits() { return world().findObjectsOfType<Fruit>(); }
    // Every fruit stands on a cell of its own, marked in the grid.
    void expectOwnCells() {
        std::set<std::pair<int, int>> cells;
        for (Fruit* f : fruits()) {
            EXPECT_TRUE(cells.insert({f->point.x, f->point.y}).second) << "shared cell";
            EXPECT_EQ(Map::get().Get(f->point.x / 2, f->point.y / 2),
                      static_cast<uint8_t>(GridType::Soil));
        }
    }
    void seconds(float s) { frames(static_cast<int>(s * fps + 0.5f)); }

    eng::SceneObject* fruit = nullptr;
};

// One mushroom every 0.65 s up to 50; at 50 none is added until one is eaten.
TEST_F(FoodGrowersTest, TheMushroomGrowerStopsAtFifty) {
    Map::get().Create(30, 30);
    MushroomController& g = grower();
    seconds(10.0f);
    EXPECT_NEAR(g.amountOfMushrooms, 16, 1);
    seconds(40.0f);
    EXPECT_EQ(g.amountOfMushrooms, MushroomController::maxAmountOfMushrooms);
    EXPECT_EQ(fruits().size(), 50u);
    expectOwnCells();

    seconds(20.0f);  // grown now: eat one, and the grower tops up once
    Fruit* eaten = fruits().front();
    eaten->Eat();
    EXPECT_EQ(g.amountOfMushrooms, 49);
    seconds(2.0f);
    EXPECT_EQ(g.amountOfMushrooms, 50);
    EXPECT_EQ(fruits().size(), 50u);
    expectOwnCells();
}

// Seven mushrooms in ten are the first template, three the second.
TEST_F(FoodGrowersTest, TheGrowerPicksItsTemplatesSevenToThree) {
    world().random().seed(20240611);
    Map::get().Create(60, 60);
    MushroomController& g = grower();
    constexpr int n = 1000;
    for (int i = 0; i < n; ++i) {
        g.amountOfMushrooms = 0;  // past the cap: only the choice is measured here
        g.CreateMushroom();
    }
    int rare = 0;
    for (Fruit* f : fruits())
        rare += f->food.poison;
    ASSERT_EQ(fruits().size(), static_cast<size_t>(n));
    EXPECT_NEAR(rare / double(n), 0.3, 0.04);
}

// With no free cell nothing is put down and nothing is counted, and a full small map is filled
// cell by cell, never twice on one.
TEST_F(FoodGrowersTest, NoFreeCellNoMushroom) {
    Map::get().Create(3, 3);
    Map::get().Set(1, 1, static_cast<uint8_t>(GridType::Terrain));
    MushroomController& g = grower();
    seconds(10.0f);
    EXPECT_EQ(g.amountOfMushrooms, 8);
    EXPECT_EQ(fruits().size(), 8u);
    expectOwnCells();

    Map::get().Create(0, 0);  // no map at all
    g.CreateMushroom();
    EXPECT_EQ(g.amountOfMushrooms, 8);
    EXPECT_EQ(fruits().size(), 8u);
}

// A tree sets one fruit at once and one more after each growing time until it has two; an
// eaten fruit is replaced at once, and grows 15 s later.
TEST_F(FoodGrowersTest, AFruitTreeKeepsTwoFruits) {
    Map::get().Create(12, 12);
    eng::SceneObject& treeObject = world().create("Tree");
    treeObject.node().setPosition({10, 10, 0});
    Map::get().Set(5, 5, static_cast<uint8_t>(GridType::Terrain));
    FruitTree& tree = treeObject.addComponent<FruitTree>();
    tree.fruit = fruit;
    frames(1);
    EXPECT_TRUE(tree.isGrowingFruits);
    EXPECT_EQ(fruits().size(), 1u);
    EXPECT_EQ(tree.amountOfFruits, 0);
    seconds(15.0f);
    EXPECT_EQ(tree.amountOfFruits, 1);
    EXPECT_EQ(fruits().size(), 2u);
    seconds(15.0f);
    EXPECT_EQ(tree.amountOfFruits, 2);
    EXPECT_FALSE(tree.isGrowingFruits);
    seconds(30.0f);
    EXPECT_EQ(fruits().size(), 2u);
    expectOwnCells();
    for (Fruit* f : fruits()) {
        EXPECT_LE(std::abs(f->point.x - 10), 6);
        EXPECT_LE(std::abs(f->point.y - 10), 6);
    }

    fruits().front()->Eat();
    frames(1);
    EXPECT_EQ(tree.amountOfFruits, 1);
    EXPECT_TRUE(tree.isGrowingFruits);
    EXPECT_EQ(fruits().size(), 2u);
    seconds(15.0f);
    EXPECT_EQ(tree.amountOfFruits, 2);
    EXPECT_EQ(fruits().size(), 2u);
}

// A tree with no free cell around sets nothing and counts nothing, and tries again later.
TEST_F(FoodGrowersTest, ABlockedTreeCountsNoFruit) {
    Map::get().Create(1, 1);
    eng::SceneObject& treeObject = world().create("Tree");
    FruitTree& tree = treeObject.addComponent<FruitTree>();
    tree.fruit = fruit;
    Map::get().Set(0, 0, static_cast<uint8_t>(GridType::Terrain));
    seconds(31.0f);
    EXPECT_EQ(tree.amountOfFruits, 0);
    EXPECT_TRUE(fruits().empty());
    Map::get().Create(2, 1);
    Map::get().Set(0, 0, static_cast<uint8_t>(GridType::Terrain));
    seconds(15.0f);
    EXPECT_EQ(fruits().size(), 1u);
}
