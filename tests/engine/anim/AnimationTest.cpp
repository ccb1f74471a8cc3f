#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/Animation.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"

using namespace eng;

namespace {

constexpr float kFrame = HeadlessRunner::frameTime;

// A component with a property that clips can drive through a setter.
struct Tint : ComponentOf<Tint> {
    float alpha = 1;
    Color color;
};

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        SceneObject& o = world().create("creature");
        SceneObject& leg = o.createChild("Leg");
        foot = &leg.createChild("Foot");
        foot->addComponent<Tint>();
        anim = &o.addComponent<Animation>();
        // "walk": the foot swings from x = 0 to x = 2 over 2 seconds, and around.
        auto walk = std::make_shared<AnimationClip>("walk", WrapMode::Loop);
        walk->position("Leg/Foot", {{0, {0, 0, 0}}, {2, {2, 0, 0}}});
        // "bite": the foot grows to twice its size in half a second, once.
        auto bite = std::make_shared<AnimationClip>("bite", WrapMode::Once);
        bite->scale("Leg/Foot", {{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}});
        auto fade = std::make_shared<AnimationClip>("fade", WrapMode::Once, 1.0f);
        fade->floatChannel("Leg/Foot", {{0, 1.0f}, {1, 0.0f}},
                           [](SceneObject& t, float v) { t.getComponent<Tint>()->alpha = v; });
        fade->colorChannel("Leg/Foot", {{0, Color{1, 0, 0, 1}}, {1, Color{0, 0, 1, 1}}},
                           [](SceneObject& t, Color c) { t.getComponent<Tint>()->color = c; });
        fade->eulerAngles("", {{0, {0, 0, 0}}, {1, {0, 0, 270}}});
        anim->addClip(walk);
        anim->addClip(bite);
        anim->addClip(fade);
    }
    World& world() { return runner.world(); }
    float footX() const { return foot->node().localPosition().x; }

    HeadlessRunner runner;
    SceneObject* foot = nullptr;
    Animation* anim = nullptr;
};

}  // namespace

TEST_F(AnimationTest, DefaultClipPlaysOnStartUnlessSwitchedOff) {
    EXPECT_EQ(anim->defaultClip(), "walk");
    runner.frames(15);  // started and advanced from the first frame on
    EXPECT_TRUE(anim->isPlaying("walk"));
    EXPECT_NEAR(footX(), 15 * kFrame, 1e-4f);

    SceneObject& other = world().create("still");
    auto& quiet = other.addComponent<Animation>();
    quiet.setPlayAutomatically(false);
    quiet.addClip(std::make_shared<AnimationClip>("idle", WrapMode::Loop, 1.0f));
    runner.frames(3);
    EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AnimationTest, StateTimeSpeedAndLength) {
    AnimationState* walk = anim->state("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->length(), 2.0f);
    walk->setSpeed(2);
    // A time set before playing is kept: legs start half a cycle apart this way.
    walk->setTime(0.5f);
    anim->play("walk");
    runner.frames(15);  // 0.5 s at double speed
    EXPECT_NEAR(walk->time(), 1.5f, 1e-4f);
    EXPECT_NEAR(footX(), 1.5f, 1e-4f);
    runner.frames(15);  // past the end: a loop wraps
    EXPECT_NEAR(walk->time(), 0.5f, 1e-3f);
    EXPECT_NEAR(walk->normalizedTime(), 0.25f, 1e-3f);
    // A paused world freezes animations.
    world().time().timeScale = 0;
    runner.frames(10);
    EXPECT_NEAR(walk->time(), 0.5f, 1e-3f);
}

TEST_F(AnimationTest, OnceClipStopsAtItsEndAndStopRewinds) {
    anim->setPlayAutomatically(false);
    anim->play("bite");
    runner.frames(30);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(foot->node().localScale().x, 2.0f);  // the last pose stays
    EXPECT_FLOAT_EQ(anim->state("bite")->time(), 0.0f);

    // Restarting the default clip from its start, as a bite restarts the head animation.
    anim->play("walk");
    runner.frames(10);
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->state("walk")->time(), 0.0f);
    anim->play();
    runner.frames(1);
    EXPECT_NEAR(footX(), kFrame, 1e-4f);
}

TEST_F(AnimationTest, QueuedClipStartsAfterTheCurrentOne) {
    anim->setPlayAutomatically(false);
    anim->play("bite");
    EXPECT_TRUE(anim->playQueued("walk"));
    runner.frames(10);
    EXPECT_TRUE(anim->isPlaying("bite"));
    EXPECT_FALSE(anim->isPlaying("walk"));
    EXPECT_FLOAT_EQ(footX(), 0.0f);
    runner.frames(10);  // bite ended at 0.5 s
    EXPECT_FALSE(anim->isPlaying("bite"));
    EXPECT_TRUE(anim->isPlaying("walk"));
    EXPECT_GT(footX(), 0.0f);
    // Idle, a queued clip plays at once.
    anim->stop();
    anim->playQueued("bite");
    EXPECT_TRUE(anim->isPlaying("bite"));
}

TEST_F(AnimationTest, ClipByNameThatDoesNotExistDoesNothing) {
    runner.frames(3);
    ASSERT_TRUE(anim->isPlaying("walk"));
    const float before = anim->state("walk")->time();
    EXPECT_FALSE(anim->hasClip("run"));
    EXPECT_FALSE(anim->play("run"));
    EXPECT_FALSE(anim->playQueued("run"));
    anim->stop("run");
    EXPECT_EQ(anim->state("run"), nullptr);
    EXPECT_TRUE(anim->isPlaying("walk"));
    EXPECT_FLOAT_EQ(anim->state("walk")->time(), before);
}

TEST_F(AnimationTest, FloatColourAndRotationChannels) {
    anim->play("fade");
    runner.frames(15);
    const Tint* tint = foot->getComponent<Tint>();
    EXPECT_NEAR(tint->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(tint->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(tint->color.b, 0.5f, 1e-4f);
    // Euler keys turn more than half a circle: 135 degrees at half time, not -45 by a shortcut.
    EXPECT_NEAR(anim->node().localEulerAngles().z, 135.0f, 1e-2f);
}

TEST_F(AnimationTest, CopiesShareClipsButNotPlayback) {
    anim->state("walk")->setSpeed(3);
    SceneObject& copy = world().instantiate(anim->object());
    auto* other = copy.getComponent<Animation>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(&other->state("walk")->clip(), &anim->state("walk")->clip());
    EXPECT_FLOAT_EQ(other->state("walk")->speed(), 3.0f);
    anim->play("bite");
    runner.frames(5);
    EXPECT_TRUE(other->isPlaying("walk"));  // its own auto-play
    // The copy's channels drive the copy's own nodes.
    EXPECT_GT(copy.node().find("Leg")->find("Foot")->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(footX(), 0.0f);
}

// "walk" is bound to creature/Leg/Foot by its first frame. Parts then change places, as in the
// editor; whatever stands at Leg/Foot afterwards is driven, and what left it is not.
TEST(AnimationBinding, ChannelsFollowPartsThatMoveIntoOrOutOfTheirPath) {
    struct Case {
        const char* name;
        // Changes the tree; returns the node that now stands at Leg/Foot.
        std::function<SceneObject&(World&, SceneObject& creature, SceneObject& oldFoot)> change;
    } cases[] = {
        {"re-parented in",
         [](World& w, SceneObject& c, SceneObject& old) -> SceneObject& {
             old.node().setParent(&c.node());
             SceneObject& part = w.create("Foot");
             part.node().setParent(c.node().find("Leg"));
             return part;
         }},
        {"added after the old one went",
         [](World& w, SceneObject& c, SceneObject& old) -> SceneObject& {
             w.destroyImmediate(old);
             return c.node().find("Leg")->object().createChild("Foot");
         }},
        {"renamed",
         [](World&, SceneObject& c, SceneObject& old) -> SceneObject& {
             old.setName("Paw");
             SceneObject& part = c.node().find("Leg")->object().createChild("Claw");
             part.setName("Foot");
             return part;
         }},
        {"put first among its siblings",
         [](World&, SceneObject& c, SceneObject& old) -> SceneObject& {
             SceneObject& part = c.node().find("Leg")->object().createChild("Foot");
             part.node().setSiblingIndex(0);
             (void)old;
             return part;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HeadlessRunner r;
        SceneObject& creature = r.world().create("creature");
        SceneObject& old = creature.createChild("Leg").createChild("Foot");
        auto& a = creature.addComponent<Animation>();
        auto walk = std::make_shared<AnimationClip>("walk", WrapMode::Loop);
        walk->position("Leg/Foot", {{0, {0, 0, 0}}, {2, {2, 0, 0}}});
        a.addClip(walk);
        r.frames(3);
        ASSERT_GT(old.node().localPosition().x, 0.0f);

        const bool oldSurvives = std::string(k.name) != "added after the old one went";
        SceneObject& now = k.change(r.world(), creature, old);
        if (oldSurvives) old.node().setLocalPosition({0, 0, 0});
        r.frames(3);
        EXPECT_GT(now.node().localPosition().x, 0.0f);
        if (oldSurvives) {
            EXPECT_EQ(old.node().localPosition().x, 0.0f);
        }
    }
}
