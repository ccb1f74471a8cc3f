/*
 * Checks shared state and constants that the game builds on: enemy strength by stage, layer masks,
 * scene loading and the one-time publishing of templates. Masks and heights are checked while
 * compiling, so a wrong value stops the build. The other cases go through singletons that outlive
 * a single test, so the tests put the fields they rely on into a known state first.
 */
#include <gtest/gtest.h>

#include "core/Engine.hpp"
#include "core/General.hpp"
#include "core/Info.hpp"
#include "core/Layer.hpp"
#include "core/Scene.hpp"
#include "core/Templates.hpp"
#include "engine/app/HeadlessRunner.hpp"

// The table fits a level of stage / 8 in whole numbers, capped at 5 (39 gives 4, 40 and 79 give
// 5), and a boost of 0.00625 for each stage past 40: stage 48 gives 8 * 0.00625 = 0.05.
TEST(Info, EnemyStrengthByStage) {
    struct Case {
        int stage;
        float boost;
        int level;
    } cases[] = {{0, 0, 0},       {7, 0, 0},         {40, 0, 5},     {41, 0.00625f, 5},
                 {44, 0.025f, 5}, {47, 0.04375f, 5}, {48, 0.05f, 5}, {79, 0.24375f, 5},
                 {8, 0, 1},       {39, 0, 4}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Info::EnemyBoostForStage(c.stage), c.boost) << c.stage;
        EXPECT_EQ(Info::EnemyAbilityLevelForStage(c.stage), c.level) << c.stage;
    }
}

// The masks hold their layers: terrain is layers 0, 4 and 15, ground 0 and 15, and each single
// mask is the bit of its scene object layer.
static_assert(Layer::terrain == 32785);
// 32769 is 1 + 32768, bits 0 and 15; terrain adds the water bit, 16, to reach 32785.
static_assert(Layer::ground == 32769);
static_assert(Layer::water == 16 && Layer::SceneObject::water == 4);
static_assert(Layer::plant == 256 && Layer::SceneObject::plant == 8);
static_assert(Layer::meat == 1024 && Layer::SceneObject::meat == 10);
static_assert(Engine::beginningHeight == -0.8f);

TEST(Scene, LoadTakesOnlyTheFourScenes) {
    eng::HeadlessRunner runner;
    eng::World& world = runner.world();
    for (int i = 0; i < 4; ++i)
        world.registerScene(i, [](eng::World&) {});
    world.loadSceneNow(0);
    // Starts from a value other than Game, so the check after Load shows that Load wrote it.
    Scene::get().current = SceneName::Menu;

    EXPECT_TRUE(Scene::Load(SceneName::Game));
    EXPECT_EQ(Scene::get().current, SceneName::Game);
    runner.frames(1);
    EXPECT_EQ(world.activeScene(), 3);

    // 4 and -1 lie just outside the valid range 0 to 3; a refused load leaves both the current
    // name and the active scene alone.
    EXPECT_FALSE(Scene::Load(static_cast<SceneName>(4)));
    EXPECT_FALSE(Scene::Load(static_cast<SceneName>(-1)));
    EXPECT_EQ(Scene::get().current, SceneName::Game);
    runner.frames(1);
    EXPECT_EQ(world.activeScene(), 3);
}

TEST(General, PublishesOnceAndAlwaysRemovesItself) {
    eng::HeadlessRunner runner;
    eng::World& world = runner.world();
    // A flag left set by an earlier test would keep this General from publishing anything.
    Templates::get().published = false;
    Info::get().body.allParts.clear();

    eng::SceneObject& leg = world.createTemplate("Leg1");
    eng::SceneObject& hand = world.createTemplate("Hand1");
    eng::SceneObject& dup = world.createTemplate("Leg1");
    eng::SceneObject& meat = world.createTemplate("Meat");

    // Set up on an inactive object so the fields are in place before it wakes.
    eng::SceneObject& first = world.create("General");
    first.setActive(false);
    auto& g = first.addComponent<General>();
    g.meat = &meat;
    g.legs = {&leg};
    // Parts are keyed by name across both lists, so three templates with two distinct names make
    // two entries.
    g.hands = {&hand, &dup};
    first.setActive(true);
    runner.frames(1);
    EXPECT_TRUE(Templates::get().published);
    EXPECT_EQ(Info::get().meat.get(), &meat);
    ASSERT_EQ(Info::get().body.allParts.size(), 2u);
    EXPECT_EQ(Info::get().body.allParts["Leg1"].get(), &leg) << "the first of two equal names wins";
    EXPECT_EQ(world.find("General"), nullptr);

    eng::SceneObject& second = world.create("General");
    second.setActive(false);
    second.addComponent<General>().legs = {};
    second.setActive(true);
    runner.frames(1);
    EXPECT_EQ(Info::get().body.allParts.size(), 2u) << "a later General changes nothing";
    EXPECT_EQ(world.find("General"), nullptr);
}
