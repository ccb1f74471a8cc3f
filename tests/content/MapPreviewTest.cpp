/*
 * Loads map text into the preview scene and checks both outcomes. A sound 128 x 128 map is run for
 * a few offscreen frames, and the screenshot written by that run is read back and judged by
 * colour. A malformed map must set the error and leave the map object without children. Both tests
 * need GL even though the second draws nothing, since each builds an App from the same small
 * offscreen settings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/preview/MapPreviewScene.hpp"
#include "engine/app/App.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/storage/Png.hpp"
#include "map/Map.hpp"
#include "tests/support/NeedGl.hpp"
#include "tests/support/Scratch.hpp"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

eng::AppConfig OffscreenConfig(const std::string& shot) {
    const auto dir = hatchling::test::scratch();
    eng::AppConfig config;
    config.width = 480;
    config.height = 270;
    config.frames = 5;
    config.dataDir = (dir / "data").string();
    // With an empty name the path keeps its default, as in the test that never calls run().
    if (!shot.empty()) config.screenshotPath = (dir / shot).string();
    return config;
}

}  // namespace

// A 128 x 128 desert stage built by the game's builder and drawn from above: mostly sand, some
// water, and the ground batched into few draw calls.
TEST(MapPreview, DesertStageRendersAsSandAndWater) {
    eng::AppConfig config = OffscreenConfig("desert.png");
    eng::App app(config);
    NEED_GL(app.ok(), "no offscreen GL here: " << app.error());
    std::optional<MapTextError> error;
    content::registerMapPreviewScene(
        app.world(), ReadFile(HATCHLING_TEST_DATA "/map_desert_128.txt"), 3, &error);
    app.world().loadSceneNow(content::mapPreviewSceneIndex);
    ASSERT_FALSE(error) << error->Describe();
    EXPECT_EQ(Map::get().width, 128);
    ASSERT_EQ(app.run(), 0);
    // Read after run(), since the count comes from frames drawn.
    EXPECT_LT(app.renderer().stats().drawCalls, 200);

    auto img = eng::png::load(config.screenshotPath);
    ASSERT_TRUE(img) << img.message();
    int sand = 0, water = 0, total = 0;
    // Four bytes make a pixel, so this samples every fifth one: 480 x 270 gives 25920 samples.
    for (size_t i = 0; i < img->rgba.size(); i += 4 * 5) {
        const int r = img->rgba[i], g = img->rgba[i + 1], b = img->rgba[i + 2];
        ++total;
        // Red must beat blue by over 40 here and blue beat red by over 40 below, so no pixel
        // counts twice; (200, 160, 120) is sand.
        if (r > 170 && g > 130 && b < 150 && r > b + 40) ++sand;
        if (b > r + 40 && b > 100) ++water;
    }
    EXPECT_GT(sand, total / 3) << "the desert is sand-coloured";
    EXPECT_GT(water, 0) << "its oases show";
}

TEST(MapPreview, BrokenTextIsReportedAndBuildsNothing) {
    eng::App app(OffscreenConfig(""));
    NEED_GL(app.ok(), "no offscreen GL here: " << app.error());
    std::optional<MapTextError> error;
    content::registerMapPreviewScene(app.world(), "1\t0\n3\t2\n0\n0\nx\n", 3, &error);
    app.world().loadSceneNow(content::mapPreviewSceneIndex);
    ASSERT_TRUE(error);
    // Lines count from one: the "x" follows four numeric lines.
    EXPECT_EQ(error->line, 5);
    EXPECT_EQ(app.world().find("Map")->node().childCount(), 0);
}
