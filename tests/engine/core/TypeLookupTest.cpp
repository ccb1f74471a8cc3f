#include <gtest/gtest.h>

#include <vector>

#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"

using namespace eng;

namespace {

struct Base : ComponentOf<Base> {};
struct Derived : ComponentOf<Derived, Base> {};
struct Other : ComponentOf<Other> {};

}  // namespace

// Lookups by type answer in the order of the world's object list (which changes as objects are
// freed), then of each object's components; they see components added after the first lookup,
// and leave out inactive objects, destroyed components and templates.
TEST(TypeLookup, FollowsTheWorldsOrderThroughAddsFreesAndDeactivations) {
    HeadlessRunner runner;
    World& world = runner.world();
    SceneObject& a = world.create("a");
    SceneObject& b = world.create("b");
    SceneObject& c = world.create("c");
    SceneObject& d = world.create("d");
    Base* ab = &a.addComponent<Base>();
    Derived* bd = &b.addComponent<Derived>();
    Base* bb = &b.addComponent<Base>();
    c.addComponent<Other>();
    Base* db = &d.addComponent<Base>();
    using List = std::vector<Base*>;
    EXPECT_EQ(world.findObjectsOfType<Base>(), (List{ab, bd, bb, db}));
    EXPECT_EQ(world.findObjectOfType<Derived>(), bd);

    Base* cb = &c.addComponent<Base>();
    EXPECT_EQ(world.findObjectsOfType<Base>(), (List{ab, bd, bb, cb, db}));

    world.destroy(a);
    runner.frames(1);  // a is freed and the last object takes its place in the list
    EXPECT_EQ(world.findObjectsOfType<Base>(), (List{db, bd, bb, cb}));

    b.setActive(false);
    world.destroy(*cb);
    EXPECT_EQ(world.findObjectsOfType<Base>(), (List{db})) << "a destroyed one goes at once";
    EXPECT_EQ(world.findObjectOfType<Derived>(), nullptr);
    EXPECT_EQ(world.countObjectsOfType<Base>(), 1u);

    SceneObject& tmpl = world.createTemplate("t");
    tmpl.createChild("inner").addComponent<Derived>();
    EXPECT_EQ(world.findObjectOfType<Derived>(), nullptr) << "templates are not in the world";
    SceneObject& copy = world.instantiate(tmpl);
    Derived* copied = copy.node().child(0)->object().getComponent<Derived>();
    ASSERT_NE(copied, nullptr);
    b.setActive(true);
    EXPECT_EQ(world.findObjectsOfType<Derived>(), (std::vector<Derived*>{bd, copied}));
    int seen = 0;
    world.forEachObjectOfType<Base>([&](Base&) { ++seen; });
    EXPECT_EQ(seen, 4);
}
