/*
 * Checks a store that holds one object per type, made on first request, and the rules for which
 * store and world are current. A running world's store wins over the one set by a scope, and
 * scopes nest, each restoring the previous choice when it ends. The stored types log their
 * destruction in a shared list, which tests clear before they use it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/StateStore.hpp"
#include "engine/core/World.hpp"

namespace {

// Lives outside the tests so that destructors can still write to it while a store is being torn
// down.
std::vector<std::string> gone;

struct First {
    int value = 1;
    ~First() { gone.push_back("first"); }
};
struct Second {
    std::string text = "two";
    ~Second() { gone.push_back("second"); }
};

TEST(StateStore, MakesEachTypeOnceAndDropsTheNewestFirst) {
    gone.clear();
    {
        eng::StateStore store;
        store.get<First>().value = 5;
        store.get<Second>();
        EXPECT_EQ(store.get<First>().value, 5);
        // Second was made last, so it goes first; a stored object may thus rely on ones made
        // before it.
        store.clear();
        EXPECT_EQ(gone, (std::vector<std::string>{"second", "first"}));
        EXPECT_EQ(store.get<First>().value, 1);  // made again, fresh
    }
    EXPECT_EQ(gone.back(), "first");
}

TEST(StateStore, TheRunningWorldComesFirstThenTheScopeThenTheNewestWorld) {
    auto outer = std::make_shared<eng::StateStore>();
    eng::StateStore::Scope scope(outer);
    EXPECT_EQ(eng::StateStore::current(), outer.get());
    {
        eng::World shares;  // made in the scope: it shares the scope's store
        EXPECT_EQ(&shares.state(), outer.get());
    }
    auto own = std::make_shared<eng::StateStore>();
    eng::World a;
    a.useState(own);
    eng::World b;
    b.useState(std::make_shared<eng::StateStore>());
    // With no world running, the newest is the current world, yet the current store is still the
    // scope's.
    EXPECT_EQ(eng::World::current(), &b);
    EXPECT_EQ(eng::StateStore::current(), outer.get());
    {
        eng::World::Scope running(a);
        EXPECT_EQ(eng::World::current(), &a);
        EXPECT_EQ(eng::StateStore::current(), own.get());
        {
            eng::World::Scope inner(b);
            EXPECT_EQ(eng::StateStore::current(), &b.state());
        }
        EXPECT_EQ(eng::StateStore::current(), own.get());
    }
    EXPECT_EQ(eng::StateStore::current(), outer.get());
}

TEST(StateStore, AWorldOfItsOwnDropsItsStateAndAStepRunsInIt) {
    gone.clear();
    eng::World* seen = nullptr;
    {
        eng::World world;
        world.useState(std::make_shared<eng::StateStore>());  // not the test's session
        world.state<First>().value = 7;
        // Notes which world is running from inside a step, the only time step() has one set here.
        struct Watch : eng::System {
            eng::World** seen;
            explicit Watch(eng::World** s) : seen(s) {}
            void beginFrame(eng::World&) override { *seen = eng::World::running(); }
        };
        world.addSystem(std::make_unique<Watch>(&seen));
        eng::World other;  // newer, yet the stepping world is the one running
        world.step(1.0f / 30);
        EXPECT_EQ(seen, &world);
        EXPECT_EQ(eng::World::running(), nullptr);
    }
    // The world held the only shared pointer to its store, so the state went with it.
    EXPECT_EQ(gone, std::vector<std::string>{"first"});
    EXPECT_EQ(eng::World::current(), nullptr);
}

}  // namespace
