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

namespace {

namespace fs = std::filesystem;

fs::path enemyScratch() {
    const fs::path dir = fs::temp_directory_path() / "hatchling-enemy-preview-test" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir);
    return dir;
}

eng::AppConfig enemyConfig(bool headless) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::AppConfig c;
    c.headless = headless;
    c.width = 640;
    c.height = 360;
    c.dataDir = (enemyScratch() / "data").string();
    return c;
}

class EnemyPreview : public ::testing::Test {
protected:
    EnemyPreview() { Templates::get().published = false; }
    ~EnemyPreview() override {
        Info::get().body.allParts.clear();
        Info::get().body.mouth.clear();
        Info::get().meat = {};
        Templates::get().poisonEffect = {};
        Templates::get().published = false;
    }
};

}  // namespace

// All 64 stand dressed, in reading order: weakest top left, along rows, meat eaters above.
TEST_F(EnemyPreview, EveryEnemyStandsDressedInReadingOrder) {
    eng::App app(enemyConfig(true));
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
        const glm::vec2 spot = content::enemyPreviewSpot(look->meatEater, look->index);
        EXPECT_NEAR(c->GetPosition().x, spot.x, 0.3f);
        EXPECT_NEAR(c->GetPosition().y, spot.y, 0.3f);
    }
    for (bool meat : {true, false}) {
        const int n = meat ? content::meatEnemyCount : content::plantEnemyCount;
        for (int i = 1; i < n; ++i) {
            const glm::vec2 a = content::enemyPreviewSpot(meat, i - 1);
            const glm::vec2 b = content::enemyPreviewSpot(meat, i);
            EXPECT_TRUE(b.y < a.y || (b.y == a.y && b.x > a.x)) << meat << " " << i;
        }
    }
    EXPECT_LT(content::enemyPreviewSpot(false, 0).y,
              content::enemyPreviewSpot(true, content::meatEnemyCount - 1).y);
}

// Drawn offscreen: cool prey and warm hunters over the pale ground, nothing black.
TEST_F(EnemyPreview, TheScreenshotShowsCoolAndWarmCreatures) {
    eng::AppConfig c = enemyConfig(false);
    c.frames = 10;
    c.screenshotPath = (enemyScratch() / "enemies.png").string();
    fs::remove(c.screenshotPath);
    eng::App app(c);
    if (!app.ok()) {
        if (std::getenv("CI")) FAIL() << "CI needs offscreen GL: " << app.error();
        GTEST_SKIP() << "no offscreen GL here: " << app.error();
    }
    content::registerEnemyPreviewScene(app.world());
    app.world().loadSceneNow(content::enemyPreviewSceneIndex);
    ASSERT_EQ(app.run(), 0);
    auto img = eng::png::load(c.screenshotPath);
    ASSERT_TRUE(img) << img.message();
    int total = 0, ground = 0, cool = 0, warm = 0, black = 0;
    for (size_t i = 0; i < img->rgba.size(); i += 4) {
        const int r = img->rgba[i], g = img->rgba[i + 1], b = img->rgba[i + 2];
        ++total;
        if (std::abs(r - g) < 20 && std::abs(g - b) < 30 && r > 150) ++ground;
        if (b > r + 40) ++cool;
        if (r > 170 && r > b + 90 && g < 150) ++warm;
        if (std::max({r, g, b}) < 20) ++black;
    }
    EXPECT_GT(ground, total / 3) << "the ground shows between them";
    EXPECT_GT(cool, total / 200) << "blue prey";
    EXPECT_GT(warm, total / 200) << "red hunters";
    EXPECT_LT(black, total / 1000) << "no black holes";
}
