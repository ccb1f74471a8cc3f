/*
 * Checks which components get their per-frame calls, and in what order, when components join or
 * leave between frames or in the middle of one. Tickers write each call into the fixture's shared
 * journal, the runner plays whole frames, and the tests compare the journal with the expected
 * sequence. Other tests read the sizes of the world's active lists directly. The journal is
 * cleared just before the frame under test, so that earlier calls do not mix in.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"

using namespace eng;

namespace {

using Journal = std::vector<std::string>;

// Notes every per-frame call; an action can run inside its update.
struct Ticker : ComponentOf<Ticker> {
    // Must be set before the first frame, since the hooks write through it without a check;
    // ticker() does this right after adding the component.
    Journal* journal = nullptr;
    std::string id;
    std::function<void()> onUpdate;
    void fixedUpdate() override { journal->push_back(id + ".fixed"); }
    void update() override {
        journal->push_back(id + ".update");
        // Runs after the note, so the component's own update is in the journal before the action
        // changes anything.
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override { journal->push_back(id + ".late"); }
};

// Overrides a single hook, so it should show up in the late list and in neither of the others.
struct LateOnly : ComponentOf<LateOnly> {
    int calls = 0;
    void lateUpdate() override { ++calls; }
};

struct Idle : ComponentOf<Idle> {};

class FrameDispatchTest : public ::testing::Test {
protected:
    Ticker& ticker(const std::string& id, Node* parent = nullptr) {
        auto& t = world.create(id, parent).addComponent<Ticker>();
        t.journal = &journal;
        t.id = id;
        return t;
    }
    // The update calls of one frame.
    Journal updatesOfAFrame() {
        // Starts from an empty journal, then keeps the update entries and cuts the seven
        // characters of ".update": "scene a.update" becomes "scene a".
        journal.clear();
        runner.frames(1);
        Journal out;
        for (auto& j : journal)
            if (j.ends_with(".update")) out.push_back(j.substr(0, j.size() - 7));
        return out;
    }
    // Declared before the runner, so it is destroyed after it and outlives the tickers that point
    // to it. The world reference comes last because it is taken from the runner.
    Journal journal;
    HeadlessRunner runner;
    World& world = runner.world();
};

}  // namespace

TEST_F(FrameDispatchTest, LeavingAndComingBackKeepsAttachmentOrder) {
    ticker("a");
    Ticker& b = ticker("b");
    Ticker& c = ticker("c");
    ticker("d");
    Ticker& e = ticker("e");
    EXPECT_EQ(updatesOfAFrame(), (Journal{"a", "b", "c", "d", "e"}));

    // Three ways to leave: disabling the component, destroying it, and deactivating its object.
    // All three must show in the very next frame.
    b.setEnabled(false);
    world.destroy(c);
    e.object().setActive(false);
    EXPECT_EQ(updatesOfAFrame(), (Journal{"a", "d"}));

    // They come back in the reverse of their order, e before b, so a list that merely appended
    // would give a, d, e, b.
    e.object().setActive(true);
    b.setEnabled(true);
    EXPECT_EQ(updatesOfAFrame(), (Journal{"a", "b", "d", "e"}))
        << "a component that comes back takes its old place, not the end";
    ticker("f");
    runner.frames(1);  // f starts
    EXPECT_EQ(updatesOfAFrame(), (Journal{"a", "b", "d", "e", "f"}));
}

// Whatever way a later component leaves during update, it is not called again.
TEST_F(FrameDispatchTest, OneThatLeavesDuringAPhaseIsNotCalledAgain) {
    struct Case {
        const char* name;
        std::function<void(World&, Ticker&)> leave;
    };
    const Case cases[] = {
        {"disabled", [](World&, Ticker& t) { t.setEnabled(false); }},
        {"object deactivated", [](World&, Ticker& t) { t.object().setActive(false); }},
        {"parent deactivated",
         [](World&, Ticker& t) { t.node().parent()->object().setActive(false); }},
        {"component destroyed", [](World& w, Ticker& t) { w.destroy(t); }},
        {"object destroyed", [](World& w, Ticker& t) { w.destroy(t.object()); }},
        {"parent destroyed at once",
         [](World& w, Ticker& t) { w.destroyImmediate(t.node().parent()->object()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ticker& first = ticker("first");
        SceneObject& parent = world.create("parent");
        // Sits below a parent of its own, so that the cases acting on the parent reach it without
        // touching first or third.
        Ticker& second = ticker("second", &parent.node());
        Ticker& third = ticker("third");
        // Held as Refs because some cases free the parent during the frame; its Ref then reads
        // null and the cleanup below skips it.
        const Ref<SceneObject> roots[] = {&first.object(), &parent, &third.object()};
        runner.frames(1);
        // Set after the warm-up frame and used for one frame only: in the destroying cases second
        // is gone afterwards, and another run would use a dead reference.
        first.onUpdate = [&] { c.leave(world, second); };
        journal.clear();
        runner.frames(1);
        // Second still has its fixed step, which comes before update. Third must keep its calls
        // although the entry before it dropped out while the list was being walked.
        EXPECT_EQ(journal, (Journal{"first.fixed", "second.fixed", "third.fixed", "first.update",
                                    "third.update", "first.late", "third.late"}));
        for (const Ref<SceneObject>& root : roots)
            if (root) world.destroyImmediate(*root);
    }
}

TEST_F(FrameDispatchTest, OneThatJoinsDuringAPhaseRunsFromTheNextPhase) {
    Ticker& a = ticker("a");
    Ticker& b = ticker("b");
    runner.frames(1);
    // b has already started in the frame above, which is what sets it apart from the new ticker
    // below.
    b.setEnabled(false);
    a.onUpdate = [&] {
        b.setEnabled(true);
        ticker("new");
        a.onUpdate = nullptr;
    };
    journal.clear();
    runner.frames(1);
    EXPECT_EQ(journal, (Journal{"a.fixed", "a.update", "a.late", "b.late"}))
        << "b, started before, joins at late update; the new one waits for its start";
    journal.clear();
    runner.frames(1);
    EXPECT_EQ(journal, (Journal{"a.fixed", "b.fixed", "new.fixed", "a.update", "b.update",
                                "new.update", "a.late", "b.late", "new.late"}));
}

TEST_F(FrameDispatchTest, ListsHoldOnlyActiveComponentsThatHaveTheHook) {
    SceneObject& ground = world.create("ground");
    // A hundred components without hooks must not add to any of the counts below.
    for (int i = 0; i < 100; ++i)
        world.create("piece", &ground.node()).addComponent<Idle>();
    auto& late = world.create("late", &ground.node()).addComponent<LateOnly>();
    const ActiveLists& lists = world.activeLists();
    runner.frames(1);
    EXPECT_EQ(lists.count(ActiveLists::kUpdate), 0u);
    EXPECT_EQ(lists.count(ActiveLists::kFixedUpdate), 0u);
    EXPECT_EQ(lists.count(ActiveLists::kLateUpdate), 1u);
    EXPECT_EQ(late.calls, 1);

    ground.setActive(false);
    // Read before another frame runs: deactivating the parent takes the component off the list at
    // once.
    EXPECT_EQ(lists.count(ActiveLists::kLateUpdate), 0u);
    runner.frames(1);
    ground.setActive(true);
    runner.frames(1);
    // One call in the first frame, none while the ground was inactive, one after its return.
    EXPECT_EQ(late.calls, 2);
}

TEST_F(FrameDispatchTest, SceneUnloadEmptiesTheListsOfAllButSurvivors) {
    world.registerScene(0, [&](World&) {
        ticker("scene a");
        ticker("scene b");
    });
    world.registerScene(1, [&](World&) { ticker("next"); });
    world.loadSceneNow(0);
    // Created after the scene's own tickers, so it comes after them, but before those of the scene
    // loaded later.
    Ticker& keeper = ticker("keeper");
    world.dontDestroyOnLoad(keeper.object());
    EXPECT_EQ(updatesOfAFrame(), (Journal{"scene a", "scene b", "keeper"}));
    world.loadScene(1);
    // The old scene still runs in this frame and is swapped at its end; the frame after it is the
    // first with "next".
    runner.frames(1);
    EXPECT_EQ(updatesOfAFrame(), (Journal{"keeper", "next"}));
}

// A component that turns itself off while it is being switched on ends up off the lists.
TEST_F(FrameDispatchTest, DisablingItselfInOnEnableLeavesItUnlisted) {
    struct Shy : ComponentOf<Shy> {
        int updates = 0;
        // Changes the enabled state from inside the call that reports it, so the outer switch-on
        // must not list the component afterwards.
        void onEnable() override { setEnabled(false); }
        void update() override { ++updates; }
    };
    auto& shy = world.create("shy").addComponent<Shy>();
    runner.frames(2);
    EXPECT_EQ(shy.updates, 0);
    EXPECT_EQ(world.activeLists().count(ActiveLists::kUpdate), 0u);
}
