/*
 * Drives the pointer over the built creature and checks where parts land, how they turn, and when
 * they are kept, moved or dropped. Placement tests call open() first, then press, move and release
 * in world coordinates, with one frame run after each event. A pair takes two neighbouring places
 * in the container, the main part on the even index and its mirror copy after it. The later tests
 * cover the collision shape and the step from pointer to world point.
 */
#include <glm/common.hpp>

#include "editor/Improvement.hpp"
#include "tests/editor/EditorFixture.hpp"

namespace {

// Turns 0 to 360 into a signed angle: 300 reads as -60, so a part and its mirror copy compare as
// opposite values.
float zAngle(const eng::Node& n) {
    float z = n.localEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

// Null while the current action is anything other than an Improvement.
Improvement* dragging(EditorController& e) {
    return dynamic_cast<Improvement*>(e.action.get());
}

TEST_F(EditorTest, ALegRightOfTheCentreGoesOnTheLeftOutlineTurnedByItsHeight) {
    open();
    const float y = 0.3f;
    place("Normal", {bodyX + 0.7f, y});
    ASSERT_EQ(pairs(), 1);
    const eng::Node& main = part(0);
    const eng::Node& copy = part(1);
    // The side ray at the leg's height gives the expected place on the left outline, although the
    // leg was dropped right of the centre.
    const eng::RaycastHit3D outline = EditorAction::WskazaneMiejsce({0, y});
    ASSERT_TRUE(outline);
    EXPECT_LT(main.position().x, bodyX);
    EXPECT_NEAR(main.position().x, outline.point.x, 1e-4f);
    EXPECT_NEAR(main.position().y, y, 1e-4f);
    EXPECT_EQ(main.position().z, 0.0f);
    EXPECT_NEAR(copy.position().x, 2 * bodyX - main.position().x, 1e-4f);
    const glm::vec2 b = editor->bodyBounds;
    // t is 0 at the upper bound and 1 at the lower one, so the leg turns from -60 to 50 degrees;
    // halfway up, t = 0.5 gives -5.
    const float t = glm::clamp(1 - (y - b.x) / (b.y - b.x), 0.0f, 1.0f);
    const float angle = glm::mix(-60.0f, 50.0f, t);
    EXPECT_NEAR(zAngle(main), angle, 1e-3f);
    EXPECT_NEAR(zAngle(copy), -angle, 1e-3f);
    EXPECT_TRUE(copy.object().activeSelf());
}

// A distance of 0.06 from the centre line snaps, 0.2 does not. The hidden copy stays in the
// container, so pairs() still counts its pair.
TEST_F(EditorTest, AnEyeNearTheCentreLineSnapsOntoItAndItsCopyIsHidden) {
    open();
    place("Eye", {bodyX + 0.06f, 0.2f});
    ASSERT_EQ(pairs(), 1);
    EXPECT_FLOAT_EQ(part(0).position().x, bodyX);
    EXPECT_LT(part(0).position().z, 0.0f);  // on the front surface, toward the viewer
    EXPECT_TRUE(part(0).object().activeSelf());
    EXPECT_FALSE(part(1).object().activeSelf());
    // Off the line the eye keeps its own side and its copy.
    place("Eye", {bodyX - 0.2f, -0.5f});
    ASSERT_EQ(pairs(), 2);
    EXPECT_NEAR(part(2).position().x, bodyX - 0.2f, 1e-4f);
    EXPECT_TRUE(part(3).object().activeSelf());
}

// Jumping's box is 0.33 high, so 0.05 apart the two overlap and 0.4 apart they do not. The first
// buy uses up all 3 points; the later pair is free because the ability is owned.
TEST_F(EditorTest, APartOverlappingOneOfItsKindIsNotPlaced) {
    Progress::get().points = 3;
    open();
    place("Jumping", {1.0f, 0.0f});
    place("Jumping", {1.0f, 0.05f});
    EXPECT_EQ(pairs(), 1);
    place("Jumping", {1.0f, -0.4f});
    EXPECT_EQ(pairs(), 2);
    // An eye does not block a leg, nor the reverse.
    place("Eye", {bodyX - 0.2f, 0.0f});
    EXPECT_EQ(pairs(), 3);
}

TEST_F(EditorTest, AClawThatNeverMetAFreeHandIsDiscardedUnpaid) {
    Progress::get().points = 10;
    open();
    place("Claw", {1.0f, 0.0f});
    EXPECT_EQ(pairs(), 0);
    EXPECT_EQ(Progress::get().points, 10);
    EXPECT_TRUE(Progress::get().abilities.empty());
}

// Unlike a drop over the window, this release puts the claw back at exactly its old position and
// refunds nothing, so the points stay at 10 - 4 = 6.
TEST_F(EditorTest, AMovedClawThatMeetsNoOtherFreeHandStaysOnItsHolder) {
    Progress::get().points = 10;
    open();
    placeHandWithClaw();
    ASSERT_EQ(pairs(), 2);
    const glm::vec3 claw = part(2).position();
    press({claw.x, claw.y + 0.3f});
    dragTo({1.0f, -0.7f});
    ASSERT_EQ(pairs(), 2);
    EXPECT_EQ(handOf(0)->child.get(), &part(2));
    EXPECT_EQ(part(2).position(), claw);
    EXPECT_EQ(Progress::get().points, 6);
}

TEST_F(EditorTest, AHandCarriesItsClawAndTakesItAlongWhenDropped) {
    Progress::get().points = 10;
    open();
    placeHandWithClaw();
    ASSERT_EQ(pairs(), 2);
    ASSERT_EQ(Progress::get().points, 6);

    const glm::vec3 hand = part(0).position();
    press({hand.x - 0.54f, hand.y - 0.22f});
    ASSERT_TRUE(dragging(*editor));
    moveTo({1.0f, -0.3f});
    moveTo({1.0f, -0.3f});
    EXPECT_NEAR(part(0).position().y, -0.3f, 1e-4f);
    EXPECT_EQ(part(2).position(), handOf(0)->parent->position());
    EXPECT_EQ(part(3).position(), handOf(1)->parent->position());
    release({1.0f, -0.3f});
    ASSERT_EQ(pairs(), 2);

    const glm::vec3 moved = part(0).position();
    press({moved.x - 0.54f, moved.y - 0.22f});
    dragTo({-3.0f, 0.0f});
    EXPECT_EQ(pairs(), 0);
    EXPECT_EQ(Progress::get().points, 10);  // the claw's price back; the hand was free
}

TEST_F(EditorTest, ALegAboveTheTopBoundIsDiscarded) {
    open();
    place("Normal", {1.0f, 2.3f});
    EXPECT_EQ(pairs(), 0);
}

// A height of 1.8 is still under the upper bound of 2.1, yet the side ray finds no body there, so
// the leg waits on the upper bound. At -1.6 it waits on the lower one.
TEST_F(EditorTest, WhereTheSideRayMissesALegWaitsOnTheCentreAtABound) {
    open();
    const glm::vec2 b = editor->bodyBounds;
    buyDrag("Normal");
    moveTo({1.0f, 1.8f});
    moveTo({1.0f, 1.8f});
    Improvement* drag = dragging(*editor);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->choosenBodyPart->position(), glm::vec3(bodyX, b.y, 0));
    moveTo({1.0f, -1.6f});
    EXPECT_EQ(drag->choosenBodyPart->position(), glm::vec3(bodyX, b.x, 0));
    // Never on the body: released, it goes.
    release({1.0f, -1.6f});
    EXPECT_EQ(pairs(), 0);
}

TEST_F(EditorTest, OverTheWindowTheDraggedPairHidesAndIsDropped) {
    open();
    place("Normal", {1.0f, 0.0f});
    press(grip(0));
    ASSERT_TRUE(dragging(*editor));
    moveTo({-2.0f, 0.0f});
    EXPECT_FALSE(part(0).object().activeSelf());
    EXPECT_FALSE(part(1).object().activeSelf());
    release({-2.0f, 0.0f});
    EXPECT_EQ(pairs(), 0);
}

// The copy is at index 1, but the drag has to take hold of part 0. created is true because the
// pair was placed before this drag.
TEST_F(EditorTest, PressingACopyMovesItsMainPart) {
    open();
    place("Normal", {1.0f, 0.0f});
    press(grip(1));
    Improvement* drag = dragging(*editor);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->choosenBodyPart.get(), &part(0));
    EXPECT_TRUE(drag->created);
    dragTo({1.0f, -0.5f});
    ASSERT_EQ(pairs(), 1);
    EXPECT_NEAR(part(0).position().y, -0.5f, 1e-4f);
}

TEST_F(EditorTest, ObrotPointsTheRightAxisAtTheTarget) {
    eng::SceneObject& o = world().create("Part");
    o.node().setPosition({1, 1, 0});
    // The target lies straight above the part, by (0, 2), which makes 90 degrees.
    EditorAction::Obrot(o.node(), {1, 3, 0});
    EXPECT_NEAR(o.node().eulerAngles().z, 90.0f, 1e-3f);
    EditorAction::Obrot(o.node(), {1, 1, 0});  // no direction: unchanged
    EXPECT_NEAR(o.node().eulerAngles().z, 90.0f, 1e-3f);
}

}  // namespace

namespace {

class CollisionShape : public EditorTest, public ::testing::WithParamInterface<float> {};

// The shape is set before open(), which replaces only an all-zero shape with 1. The scale changes
// widths alone: at 1.6 the outline moves to 2.5 - 1.6 * half width, while the lower bound stays at
// headTip.
TEST_P(CollisionShape, FollowsTheBonesShape) {
    Progress::get().bodyShape.fill(GetParam());
    open();
    for (float y : {-0.4f, 0.0f, 0.5f}) {
        const eng::RaycastHit3D hit = EditorAction::WskazaneMiejsce({0, y});
        ASSERT_TRUE(hit) << y;
        EXPECT_NEAR(hit.point.x, bodyX - content::bodyHalfWidthAt(y) * GetParam(), 0.05f) << y;
    }
    EXPECT_NEAR(editor->bodyBounds.x, content::creatureBody::headTip, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Scales, CollisionShape, ::testing::Values(1.0f, 1.6f, 0.7f));

// open() is not called, so the fixture's editor pointer is null here and only the helper can be
// used.
TEST_F(EditorTest, WithoutAMeshColliderTheBodyKeepsItsDefaultBounds) {
    eng::SceneObject& o = world().create("Lonely");
    auto& helper = o.addComponent<SkinnedCollisionHelper>();
    frames(3);
    EXPECT_FALSE(helper.Build());
    EXPECT_FALSE(helper.collide);
}

}  // namespace

namespace {

class PointerPoint : public EditorTest, public ::testing::WithParamInterface<bool> {};

// Whatever the camera, the pointer's point is the point of the body's plane drawn under it.
TEST_P(PointerPoint, IsThePlanePointUnderThePointer) {
    // Set before moveTo, because the fixture uses this camera to turn the world point into the
    // screen point that WskazanyPunkt has to turn back.
    camera->orthographic = GetParam();
    for (glm::vec2 at : {glm::vec2(1.2f, 0.7f), glm::vec2(-2.0f, -1.5f), glm::vec2(3.1f, 0.0f)}) {
        moveTo(at);
        const glm::vec3 p = EditorAction::WskazanyPunkt();
        EXPECT_NEAR(p.x, at.x, 1e-3f);
        EXPECT_NEAR(p.y, at.y, 1e-3f);
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_EQ(EditorAction::HalfOfTheScreen(), at.x > 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, PointerPoint, ::testing::Values(true, false));

}  // namespace
