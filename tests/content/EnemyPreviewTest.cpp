/*
 * Checks the enemy preview scene twice: once through its objects and once through its picture. The
 * first test loads the scene in an app and compares each creature's place with
 * content::enemyPreviewSpot, then checks that those spots follow reading order. The second draws
 * the scene offscreen and counts pixels by colour, so it depends on the palette and not on exact
 * shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "content/enemies/EnemyRoster.hpp"
#include "content/preview/EnemyPreviewScene.hpp"
#include "core/General.hpp"
#include "core/Info.hpp"
#include "core/Templates.hpp"
#include "engine/app/App.hpp"
#include "engine/storage/Png.hpp"
#include "play/creature/Creature.hpp"
#include "tests/content/PreviewFixture.hpp"
#include "tests/support/NeedGl.hpp"
#include "tests/support/Pictures.hpp"

namespace {

namespace fs = std::filesystem;

using EnemyPreview = PreviewTest;

}  // namespace

// All 64 stand dressed, in reading order: weakest top left, along rows, meat eaters above.
TEST_F(EnemyPreview, EveryEnemyStandsDressedInReadingOrder) {
    eng::App app(previewConfig(true));
    ASSERT_TRUE(app.ok()) << app.error();
    content::registerEnemyPreviewScene(app.world());
    app.world().loadSceneNow(content::enemyPreviewSceneIndex);
    app.frames(5);
    const auto looks = app.world().findObjectsOfType<content::EnemyLook>();
    ASSERT_EQ(looks.size(), 64u);
    for (const auto* look : looks) {
        EXPECT_TRUE(look->dressed);
        const auto* c = look->object().getComponent<Creature>();
        ASSERT_TRUE(c);
        // The expected place depends only on the entry's half and index, so the order in which the
        // looks were found does not matter. The tolerance of 0.3 leaves room for slight movement
        // during the five frames.
        const glm::vec2 spot = content::enemyPreviewSpot(look->meatEater, look->index);
        EXPECT_NEAR(c->GetPosition().x, spot.x, 0.3f);
        EXPECT_NEAR(c->GetPosition().y, spot.y, 0.3f);
    }
    for (bool meat : {true, false}) {
        const int n = meat ? content::meatEnemyCount : content::plantEnemyCount;
        for (int i = 1; i < n; ++i) {
            const glm::vec2 a = content::enemyPreviewSpot(meat, i - 1);
            const glm::vec2 b = content::enemyPreviewSpot(meat, i);
            // The next spot is either on a lower row or further right on the same one: (0, 4) to
            // (2, 4) passes, and so does (14, 4) to (0, 2).
            EXPECT_TRUE(b.y < a.y || (b.y == a.y && b.x > a.x)) << meat << " " << i;
        }
    }
    // Joins the two halves: the first plant eater stands below the last meat eater.
    EXPECT_LT(content::enemyPreviewSpot(false, 0).y,
              content::enemyPreviewSpot(true, content::meatEnemyCount - 1).y);
}

// Drawn offscreen: cool prey and warm hunters over the pale ground, nothing black.
TEST_F(EnemyPreview, TheScreenshotShowsCoolAndWarmCreatures) {
    eng::Image picture;
    shoot([](eng::World& w) { content::registerEnemyPreviewScene(w); },
          content::enemyPreviewSceneIndex, 10, picture);
    // A skip or fatal failure inside the helper returns only from the helper, so the test must
    // stop here itself before it counts an unfilled picture.
    if (IsSkipped() || HasFatalFailure()) return;
    using hatchling::test::countPixels;
    // Four bytes per pixel. The limits below are shares of this total, so they hold at any picture
    // size.
    const int total = static_cast<int>(picture.rgba.size() / 4);
    // Near-grey and bright: (200, 195, 180) counts as ground, while (200, 150, 100) does not.
    const int ground = countPixels(picture, [](int r, int g, int b) {
        return std::abs(r - g) < 20 && std::abs(g - b) < 30 && r > 150;
    });
    const int cool = countPixels(picture, [](int r, int, int b) { return b > r + 40; });
    const int warm =
        countPixels(picture, [](int r, int g, int b) { return r > 170 && r > b + 90 && g < 150; });
    const int black = countPixels(picture, [](int r, int g, int b) {
        return std::max({r, g, b}) < 20;
    });
    EXPECT_GT(ground, total / 3) << "the ground shows between them";
    EXPECT_GT(cool, total / 200) << "blue prey";
    EXPECT_GT(warm, total / 200) << "red hunters";
    EXPECT_LT(black, total / 1000) << "no black holes";
}
