#include "PhysicsFixture.hpp"

using namespace eng;
using Log = std::vector<std::string>;

namespace {

// What one object heard, in order.
Log heardBy(const Log& log, const std::string& name) {
    Log out;
    for (const std::string& line : log)
        if (line.find(" " + name + "<") != std::string::npos) out.push_back(line);
    return out;
}

}  // namespace

// A round at 28 units/s moves about 0.93 units per fixed step: from x = -3 its steps land at
// -0.2 and 0.73, on both sides of a 0.2-unit target and touching it at neither. Starting at
// -2.85 it lands inside the target once, which Box2D reports itself.
TEST_F(PhysicsTest, BulletRoundReportsTheSmallTargetItPassedThrough) {
    enum class Target { SolidStatic, TriggerStatic, SolidKinematic };
    struct Case {
        const char* name;
        bool bullet;
        Target target;
        float startX;
        bool layersMeet;
        bool reported;
    };
    const Case cases[] = {
        {"passes a solid static target", true, Target::SolidStatic, -3, true, true},
        {"passes a trigger target", true, Target::TriggerStatic, -3, true, true},
        {"passes a kinematic body", true, Target::SolidKinematic, -3, true, true},
        {"lands inside the target", true, Target::SolidStatic, -2.85f, true, true},
        {"layers that do not meet", true, Target::SolidStatic, -3, false, false},
        {"not a bullet: stepped over", false, Target::SolidStatic, -3, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        physics->setLayerCollision(5, 6, k.layersMeet);
        SceneObject& target = make("target", {0, 0}, 6);
        if (k.target == Target::SolidKinematic)
            target.addComponent<Rigidbody2D>().setBodyType(BodyType2D::Kinematic);
        auto& box = target.addComponent<BoxCollider2D>();
        box.setSize({0.2f, 0.2f});
        box.setIsTrigger(k.target == Target::TriggerStatic);

        SceneObject& round = make("round", {k.startX, 0}, 5);
        auto& rb = round.addComponent<Rigidbody2D>();
        rb.setGravityScale(0);
        rb.setBullet(k.bullet);
        auto& circle = round.addComponent<CircleCollider2D>();
        circle.setRadius(0.05f);
        circle.setIsTrigger(true);
        rb.setVelocity({28, 0});

        frames(8);
        EXPECT_GT(rb.position().x, 4.0f);  // a trigger is never stopped
        const Log log = takeLog();
        const Log heard = k.reported ? Log{"enter round<target", "exit round<target"} : Log{};
        EXPECT_EQ(heardBy(log, "round"), heard);
        const Log told = k.reported ? Log{"enter target<round", "exit target<round"} : Log{};
        EXPECT_EQ(heardBy(log, "target"), told);

        world().destroy(target);
        world().destroy(round);
        frames(1);
        takeLog();
    }
}
