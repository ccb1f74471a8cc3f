/*
 * Builds maps from short texts in a headless world and checks the pieces under the map root, the
 * grid, the walls, the player's place and the errors. A text gives the start cell, the size and
 * one ground index per cell, column by column, then groups of a type and a count followed by that
 * many cells. Neighbouring cells are 2 units apart. The grid and the chosen land id are reached
 * through static calls and outlast a single test.
 */
#include <gtest/gtest.h>

#include "core/Layer.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/physics2d/CapsuleCollider2D.hpp"
#include "map/Map.hpp"
#include "map/MapCreator.hpp"

namespace {

// A land of plain templates: 23 grounds (water ones with a box on the water layer), a mountain,
// two foods, three decorations and two mushrooms.
Land MakeLand(eng::World& world) {
    // The land keeps plain pointers to templates made in the world, so it is usable only while
    // that world lives. Count later finds the placed copies by these names.
    Land land;
    land.Name = "Test";
    land.texture = std::make_shared<eng::Texture>(4, 4);
    for (int i = 0; i < 23; ++i) {
        eng::SceneObject& g = world.createTemplate("ground" + std::to_string(i));
        if (i >= 1 && i <= 13) {
            g.setLayer(Layer::SceneObject::water);
            g.addComponent<eng::BoxCollider2D>().setSize({2, 2});
        }
        land.grounds.push_back(&g);
    }
    eng::SceneObject& mountain = world.createTemplate("mountain");
    mountain.addComponent<eng::BoxCollider2D>().setSize({0.5f, 0.5f});
    land.mountain = &mountain;
    for (const char* n : {"bush", "tree"})
        land.food.push_back(&world.createTemplate(n));
    for (const char* n : {"rock", "flower", "stump"})
        land.environment.push_back(&world.createTemplate(n));
    for (const char* n : {"mushroomA", "mushroomB"})
        land.interactiveObjects.push_back(&world.createTemplate(n));
    return land;
}

// runner is declared first because world refers to it. placePlayer captures this, so a Stage must
// not be copied or moved.
struct Stage {
    eng::HeadlessRunner runner;
    eng::World& world = runner.world();
    MapCreator* creator = nullptr;
    eng::SceneObject* mapRoot = nullptr;
    eng::CapsuleCollider2D* walls[4] = {};
    // A start cell inside a map never gives a negative position, so -1 shows that the player was
    // not placed.
    glm::vec3 playerAt{-1};

    Stage() {
        mapRoot = &world.create("Map");
        eng::SceneObject& o = world.create("MapCreator");
        creator = &o.addComponent<MapCreator>();
        creator->lands.push_back(MakeLand(world));
        creator->map = &mapRoot->node();
        creator->mapMaterial = eng::makeMaterial("map");
        for (auto*& w : walls)
            w = &world.create("wall").addComponent<eng::CapsuleCollider2D>();
        // The order is bottom, top, left, right, as the offsets in the worked example show.
        creator->bound = {walls[0], walls[1], walls[2], walls[3]};
        creator->placePlayer = [this](glm::vec3 p) { playerAt = p; };
        // The land id outlives a Stage, so each one points it back at the only land it has.
        MapCreator::Shared::get().landId = 0;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (eng::Node* c : mapRoot->node().children())
            n += c->object().name() == name;
        return n;
    }
};

// Start (1, 0), size 3 x 2, six grounds, then type 0 twice, at (0, 1) and (2, 0), and type 1 once,
// at (1, 1): two mountains and a bush.
const char* const example = "1\t0\n3\t2\n0\n0\n0\n0\n0\n14\n0\t2\n0\t1\n2\t0\n1\t1\n1\t1\n";

}  // namespace

TEST(MapCreator, BuildsTheWorkedExample) {
    Stage s;
    // The creator is gone after the next frame and the plain pointer then dangles; the Ref turns
    // false instead.
    eng::Ref<MapCreator> creator(s.creator);
    ASSERT_FALSE(s.creator->Beginning(example));
    EXPECT_EQ(s.playerAt, glm::vec3(2, 0, 0));
    EXPECT_EQ(Map::get().width, 3);
    EXPECT_EQ(Map::get().height, 2);
    EXPECT_EQ(s.Count("ground0"), 5);
    EXPECT_EQ(s.Count("ground14"), 1);
    EXPECT_EQ(s.Count("mountain"), 2);
    EXPECT_EQ(s.Count("bush"), 1);
    // Ground pieces in column order: the sixth child is cell (2, 1).
    EXPECT_EQ(s.mapRoot->node().child(5)->position(), glm::vec3(4, 2, 0));
    const uint8_t want[3][2] = {{0, 2}, {0, 2}, {2, 0}};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(Map::get().Get(x, y), want[x][y]) << x << "," << y;

    // The map is 3 * 2 = 6 units wide and 2 * 2 = 4 high, so the bottom wall is centred at x = 3
    // and the top one lies at y = 4.
    EXPECT_EQ(s.walls[0]->offset(), glm::vec2(3, 0));
    EXPECT_EQ(s.walls[0]->size(), glm::vec2(6, 1));
    EXPECT_EQ(s.walls[1]->offset(), glm::vec2(3, 4));
    EXPECT_EQ(s.walls[2]->offset(), glm::vec2(0, 2));
    EXPECT_EQ(s.walls[2]->size(), glm::vec2(1, 4));
    EXPECT_EQ(s.walls[3]->offset(), glm::vec2(6, 2));
    EXPECT_EQ(s.creator->BuiltLand(), &s.creator->lands[0]);
    EXPECT_EQ(s.creator->mapMaterial->mainTexture, s.creator->lands[0].texture);
    s.runner.frames(1);
    EXPECT_FALSE(creator) << "the builder removes itself";
}

TEST(MapCreator, TypesPickTemplatesAndWaterCollidersMarkTheGrid) {
    Stage s;
    // 2 x 2: water at (1, 1); types: F (tree), F + 1 (rock), F + E (stump), -4 (mountain);
    // two objects share cell (0, 1).
    const char* text =
        "1\t1\n2\t2\n0\n0\n0\n1\n"
        "2\t1\n0\t1\n"
        "3\t1\n0\t1\n"
        "5\t1\n1\t0\n"
        "-4\t0\n";
    ASSERT_FALSE(s.creator->Beginning(text));
    EXPECT_EQ(s.Count("tree"), 1);
    EXPECT_EQ(s.Count("rock"), 1);
    EXPECT_EQ(s.Count("stump"), 1);
    EXPECT_EQ(s.Count("mountain"), 0);
    EXPECT_EQ(Map::get().Get(0, 1), 2);
    EXPECT_EQ(Map::get().Get(1, 0), 2);
    EXPECT_EQ(Map::get().Get(1, 1), 2) << "the water collider covers the cell centre";
    EXPECT_EQ(Map::get().Get(0, 0), 0);
    EXPECT_EQ(s.playerAt, glm::vec3(2, 2, 0)) << "the start cell is not tested";
}

TEST(MapCreator, BrokenTextBuildsNothingAndSaysWhy) {
    Stage s;
    const auto error = s.creator->Beginning("1\t0\n3\t2\n0\n0\n0\n0\n0\n99\n");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 8);
    EXPECT_NE(error->reason.find("99"), std::string::npos);
    EXPECT_EQ(s.mapRoot->node().childCount(), 0);
    EXPECT_EQ(s.playerAt, glm::vec3(-1));

    MapCreator::Shared::get().landId = 3;
    EXPECT_TRUE(s.creator->Beginning(example)) << "no such land";
    MapCreator::Shared::get().landId = 0;
}

// The start cell is scaled to a world position; one far outside the map would overflow that.
TEST(MapCreator, AStartOutsideTheMapBuildsNothing) {
    Stage s;
    // Doubled to a world position, 1073741824 gives 2147483648, one more than a 32-bit int can
    // hold.
    const auto error = s.creator->Beginning("1073741824\t0\n1\t1\n0\n");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 1);
    EXPECT_NE(error->reason.find("outside the 1 x 1 map"), std::string::npos) << error->reason;
    EXPECT_EQ(s.mapRoot->node().childCount(), 0);
    EXPECT_EQ(s.playerAt, glm::vec3(-1));
}

TEST(MapCreator, RandomRotationsFollowFileOrder) {
    auto angles = [](uint32_t seed) {
        Stage s;
        s.world.random().seed(seed);
        s.creator->Beginning(example);
        std::vector<float> out;
        for (eng::Node* c : s.mapRoot->node().children())
            if (c->object().name() != "ground0" && c->object().name() != "ground14")
                out.push_back(c->eulerAngles().z);
        return out;
    };
    // The replay draws once for each of the three objects; a draw spent on a ground piece would
    // shift the numbers. wrapDegrees brings each angle into the range that eulerAngles reports.
    eng::Random replay(9);
    std::vector<float> expected;
    for (int i = 0; i < 3; ++i)
        expected.push_back(replay.value() * 360.0f);
    const auto got = angles(9);
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(eng::wrapDegrees(expected[i]), got[i], 0.01f);
}
