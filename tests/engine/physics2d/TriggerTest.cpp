#include "PhysicsFixture.hpp"

using namespace eng;
using Log = std::vector<std::string>;

TEST_F(PhysicsTest, TriggerEntersOnceAndExitsOnceOnSeparation) {
    zone("zone", {0, 0});
    Rigidbody2D& rb = mover("ball", {-5, 0});
    rb.setVelocity({6, 0});  // touches after 17 frames, leaves after 33
    frames(20);
    EXPECT_EQ(takeLog(), (Log{"enter zone<ball", "enter ball<zone"}));
    frames(20);
    EXPECT_EQ(takeLog(), (Log{"exit zone<ball", "exit ball<zone"}));
    EXPECT_GT(rb.node().position().x, 1.5f);
}

TEST_F(PhysicsTest, CapsuleTouchingWithSeveralFixturesIsOnePair) {
    zone("zone", {0, 0}, {4, 4});
    Rigidbody2D& rb = mover("worm", {-6, 0});
    rb.object().getComponent<CircleCollider2D>()->setEnabled(false);
    rb.object().addComponent<CapsuleCollider2D>().setSize({1, 3});
    rb.setVelocity({6, 0});
    frames(20);
    EXPECT_EQ(takeLog(), (Log{"enter zone<worm", "enter worm<zone"}));
    frames(40);
    EXPECT_EQ(takeLog(), (Log{"exit zone<worm", "exit worm<zone"}));
}

// Switching a collider off, deactivating its object or destroying it all end its contacts, and
// the other side hears of it while the collider still exists.
TEST_F(PhysicsTest, TriggerExitsWhenColliderGoesAway) {
    enum class How { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider };
    for (How how :
         {How::DisableCollider, How::DeactivateObject, How::DestroyObject, How::DestroyCollider}) {
        SCOPED_TRACE(static_cast<int>(how));
        BoxCollider2D& z = zone("zone", {0, 0});
        Rigidbody2D& rb = mover("ball", {0, 0});
        frames(2);
        ASSERT_EQ(takeLog(), (Log{"enter zone<ball", "enter ball<zone"}));
        auto* ball = rb.object().getComponent<CircleCollider2D>();
        Ref<SceneObject> ballObject(rb.object());
        switch (how) {
            case How::DisableCollider:
                ball->setEnabled(false);
                break;
            case How::DeactivateObject:
                rb.object().setActive(false);
                break;
            case How::DestroyObject:
                world().destroy(rb.object());
                break;
            case How::DestroyCollider:
                world().destroy(*ball);
                break;
        }
        frames(2);
        // A collider switched off on a live object tells its own object too.
        const bool ownSideHears = how == How::DisableCollider || how == How::DestroyCollider;
        EXPECT_EQ(takeLog(), ownSideHears ? (Log{"exit zone<ball", "exit ball<zone"})
                                          : (Log{"exit zone<ball"}));
        frames(2);
        EXPECT_TRUE(takeLog().empty());
        world().destroy(z.object());
        if (ballObject) world().destroy(*ballObject);
        frames(1);
        takeLog();
    }
}

TEST_F(PhysicsTest, LayerPairOffInTheTableNeverMeets) {
    physics->setLayerCollision(3, 16, false);
    zone("zone", {0, 0}, {2, 2}, 16);
    Rigidbody2D& rb = mover("ball", {0, 0}, 3);
    frames(5);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_TRUE(physics->contacts(*rb.object().getComponent<Collider2D>(), 10).empty());
    // The same pair on layers that meet does touch.
    rb.object().setLayer(4);
    frames(2);
    EXPECT_EQ(takeLog(), (Log{"enter zone<ball", "enter ball<zone"}));
}

TEST_F(PhysicsTest, LayerChangeRefiltersAndEndsTheContact) {
    physics->setLayerCollision(14, 0, false);
    zone("zone", {0, 0});
    Rigidbody2D& rb = mover("ball", {0, 0});
    frames(2);
    ASSERT_EQ(takeLog(), (Log{"enter zone<ball", "enter ball<zone"}));
    rb.object().setLayer(14);
    frames(2);
    EXPECT_EQ(takeLog(), (Log{"exit zone<ball", "exit ball<zone"}));
    // A table change refilters too.
    physics->setLayerCollision(14, 0, true);
    frames(2);
    EXPECT_EQ(takeLog(), (Log{"enter zone<ball", "enter ball<zone"}));
}

// Changes that make Box2D drop and re-find contacts of a pair that never separated are no
// events: a kinematic switch, a growing body, a rigidbody taken off a collider.
TEST_F(PhysicsTest, NoSpuriousEventsWhileStillTouching) {
    BoxCollider2D& z = zone("zone", {0, 0}, {6, 6});
    auto& zoneBody = z.object().addComponent<Rigidbody2D>();  // a dynamic trigger
    zoneBody.setGravityScale(0);
    Rigidbody2D& rb = mover("ball", {0, 0});
    frames(2);
    ASSERT_EQ(takeLog().size(), 2u);
    rb.setIsKinematic(true);
    frames(3);
    rb.setIsKinematic(false);
    frames(3);
    EXPECT_TRUE(takeLog().empty());
    rb.node().setLocalScale({2, 2, 1});
    frames(3);
    EXPECT_NEAR(rb.object().getComponent<Collider2D>()->bounds().size().x, 2.0f, 1e-4f);
    EXPECT_TRUE(takeLog().empty());
    world().destroy(zoneBody);
    frames(3);
    EXPECT_EQ(takeLog(), Log{});
    // The zone is static again: the ball still meets it because the ball is dynamic.
    rb.node().setPosition({20, 0, 0});
    frames(2);
    EXPECT_EQ(takeLog(), (Log{"exit zone<ball", "exit ball<zone"}));
}

TEST_F(PhysicsTest, HandlerMayDestroyAndDisableInsideCallbacks) {
    // A zone that removes whatever enters it, as a pickup would.
    struct Eater : ComponentOf<Eater> {
        void onTriggerEnter2D(Collider2D& other) override {
            other.setEnabled(false);
            world().destroy(other.object());
        }
    };
    zone("zone", {0, 0}).object().addComponent<Eater>();
    for (int i = 0; i < 3; ++i)
        mover("ball" + std::to_string(i), {float(i) * 0.3f, 0});
    frames(3);
    Log l = takeLog();
    EXPECT_EQ(std::count(l.begin(), l.end(), "exit zone<ball1"), 1);
    EXPECT_EQ(world().find("ball1"), nullptr);
}

TEST_F(PhysicsTest, SceneLoadEndsContactsWithTheObjectsItRemoves) {
    world().registerScene(0, [this](World&) { zone("zone", {0, 0}); });
    world().registerScene(1, [](World&) {});
    world().loadSceneNow(0);
    Rigidbody2D& rb = mover("ball", {0, 0});
    world().dontDestroyOnLoad(rb.object());
    frames(2);
    ASSERT_EQ(takeLog().size(), 2u);
    world().loadScene(1);
    frames(2);
    // The zone is freed by the load, before the next delivery: that exit is dropped.
    EXPECT_EQ(takeLog(), Log{});
    // The survivor goes on meeting what the new scene brings.
    zone("zone2", {0, 0});
    frames(2);
    EXPECT_EQ(takeLog(), (Log{"enter zone2<ball", "enter ball<zone2"}));
}

// Switches its own collider off in the update of the frame it is armed for, and writes its
// trigger callbacks and that frame's phases into the shared log.
class SwitchOff : public ComponentOf<SwitchOff> {
public:
    explicit SwitchOff(Log* log = nullptr) : log_(log) {}
    bool armed = false;
    void update() override {
        if (!armed) return;
        armed = false;
        switched_ = true;
        object().getComponent<Collider2D>()->setEnabled(false);
        log_->push_back("update");
    }
    void lateUpdate() override {
        if (std::exchange(switched_, false)) log_->push_back("late");
    }
    void onTriggerEnter2D(Collider2D& other) override {
        log_->push_back("enter self<" + other.object().name());
    }
    void onTriggerExit2D(Collider2D& other) override {
        log_->push_back("exit self<" + other.object().name());
    }

private:
    Log* log_;
    bool switched_ = false;
};

// Events wait for the end of the frame, after lateUpdate, whether no fixed step, one or several
// ran in it; a component destroyed before that point hears nothing.
TEST_F(PhysicsTest, ExitOfAColliderSwitchedOffInUpdateComesOnceAtTheEndOfTheFrame) {
    struct Case {
        float frame, timeScale;
    };
    for (Case k : {Case{1 / 30.0f, 1}, Case{1 / 30.0f, 0}, Case{0.1f, 1}}) {
        SCOPED_TRACE(testing::Message() << k.frame << " s, scale " << k.timeScale);
        BoxCollider2D& z = zone("zone", {0, 0});
        Log ghost;
        auto& doomed = z.object().addComponent<TriggerLog>(&ghost);
        SceneObject& ball = world().create("ball");
        ball.addComponent<Rigidbody2D>().setGravityScale(0);
        ball.addComponent<CircleCollider2D>();
        auto& self = ball.addComponent<SwitchOff>(&log);
        frames(2);
        ASSERT_EQ(takeLog(), (Log{"enter zone<ball", "enter self<zone"}));
        world().time().timeScale = k.timeScale;
        world().destroy(doomed);
        self.armed = true;
        world().step(k.frame);
        EXPECT_EQ(takeLog(), (Log{"update", "late", "exit zone<ball", "exit self<zone"}));
        frames(3);
        EXPECT_EQ(takeLog(), Log{});
        EXPECT_EQ(ghost, (Log{"enter zone<ball"}));
        world().time().timeScale = 1;
        world().destroy(z.object());
        world().destroy(ball);
        frames(1);
    }
}
