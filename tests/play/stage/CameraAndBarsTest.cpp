/*
 * Checks where the camera comes to rest for a given map size and body position, and how full a bar
 * is drawn for a given value.
 */
#include "map/Map.hpp"
#include "tests/play/stage/StageFixture.hpp"

// Cells lie 2 units apart, so 40 columns have centres from 0 to 78 and x is held between 12 and
// 66. On 5 × 4 cells the middle is (4, 3), and the 9 units to the south make y -6.
TEST_F(StageTest, TheCameraFollowsWithinTheMapAndCentresOnSmallOnes) {
    struct Case {
        int width, height;
        glm::vec3 body;
        glm::vec2 camera;
    } cases[] = {
        {40, 30, {0, 0, -0.8f}, {12, -1}},    // the lower-left corner
        {40, 30, {30, 20, -0.8f}, {30, 11}},  // inside: 9 units south of the body
        {40, 30, {90, 90, -0.8f}, {66, 46}},  // the upper-right corner
        {5, 4, {0, 0, -0.8f}, {4, -6}},       // too small both ways: the middle
        {40, 4, {90, 0, -0.8f}, {66, -6}},    // too small along y only
    };
    eng::SceneObject& o = world().create("Camera");
    o.node().setPosition({0, 0, -25});
    auto& camera = o.addComponent<CameraController>();
    for (const Case& k : cases) {
        Map::get().Create(k.width, k.height);
        // One camera serves all the cases, so it is started again once Create has set the new
        // size.
        camera.start();
        camera.SetPosition(k.body);
        const glm::vec3 at = o.node().position();
        EXPECT_FLOAT_EQ(at.x, k.camera.x) << k.width << "x" << k.height;
        EXPECT_FLOAT_EQ(at.y, k.camera.y) << k.width << "x" << k.height;
        EXPECT_FLOAT_EQ(at.z, -25);
    }
}

TEST_F(StageTest, BarsShowTheirValueWithinZeroToOne) {
    Build(0);
    struct Case {
        // A maximum of 0 and a value that is not a number both have to give an empty bar.
        float value, max, fill;
    } cases[] = {{50, 100, 0.5f}, {150, 100, 1}, {-5, 100, 0}, {3, 0, 0}, {NAN, 100, 0}};
    for (const Case& k : cases) {
        ui->UpdateBar(ui->dnaBar, k.value, k.max);
        EXPECT_FLOAT_EQ(ui->dnaBar.image->fillAmount, k.fill) << k.value << "/" << k.max;
    }
    // SetHealth and SetStamina take a change, not a new value: 100 - 25 fills 0.75.
    player->SetHealth(-25);
    EXPECT_FLOAT_EQ(ui->healthBar.image->fillAmount, 0.75f);
    player->SetStamina(-30);
    EXPECT_FLOAT_EQ(ui->staminaBar.image->fillAmount, 0.7f);
    player->Eat(Food{}, 10);  // 0.25 DNA
    EXPECT_FLOAT_EQ(ui->dnaBar.image->fillAmount, 0.25f);
}
