#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/game/GameScene.hpp"
#include "content/game/MenuAndEditorScenes.hpp"
#include "content/game/StarterCreature.hpp"
#include "core/Info.hpp"
#include "core/Library.hpp"
#include "engine/app/App.hpp"
#include "engine/platform/RewardedVideo.hpp"
#include "engine/storage/Png.hpp"
#include "engine/ui/Text.hpp"
#include "play/stage/Controller.hpp"
#include "play/stage/Plug.hpp"
#include "record/Progress.hpp"
#include "tests/support/NeedGl.hpp"

namespace {

std::string pictureDir() {
    const auto dir = std::filesystem::path(HATCHLING_BIN_DIR).parent_path() / "pictures";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// How far a picture is from one flat colour: the mean distance of its pixels from the mean.
double spread(const eng::Image& img) {
    double mean[3] = {0, 0, 0};
    const size_t n = img.rgba.size() / 4;
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            mean[c] += img.rgba[i * 4 + c];
    for (double& m : mean)
        m /= double(n);
    double d = 0;
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            d += std::abs(img.rgba[i * 4 + c] - mean[c]);
    return d / double(n);
}

std::string windowText(const Controller& c) {
    const auto* t = c.gameOver ? c.gameOver->getComponentInChildren<eng::ui::Text>(true) : nullptr;
    return t ? t->text : std::string();
}

// Stage 0 of a starter creature drawn at 1280×720 in play, paused, won, lost and during the
// revival's sponsored break, written under
// the build folder for a person to look at; each picture must show a varied scene, and each
// window its own message.
TEST(GameScenePicture, PlayPauseWinAndDefeatAreDrawn) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::AppConfig config;
    config.width = 1280;
    config.height = 720;
    config.frames = 1 << 20;
    config.dataDir = pictureDir() + "/game-data";
    eng::App app(config);
    NEED_GL(app.ok(), "no offscreen GL here: " << app.error());

    std::filesystem::create_directories(config.dataDir);
    Info::get().path = config.dataDir + "/";
    Progress::get().Clear();
    content::ensureStarterCreature();
    content::registerMenuAndEditorScenes(app.world());
    // The rewarded-video stand-in as the game runs it, online, closing by itself once paid.
    eng::RewardedVideo video([] { return true; }, {0.5, 2.0, true});
    video.initialize("test-app");
    Plug::Shared::get().settings = {"test-app", "test-unit"};
    app.world().addSystem(std::make_unique<eng::RewardedVideoSystem>(video));
    content::GameSceneOptions options;
    options.video = &video;
    content::registerGameScene(app.world(), options);

    auto shoot = [&](const std::string& name) {
        const std::string path = pictureDir() + "/game-" + name + ".png";
        EXPECT_TRUE(app.saveScreenshot(path)) << name;
        auto img = eng::png::load(path);
        ASSERT_TRUE(img) << img.message();
        EXPECT_GT(spread(img.value()), 12.0) << name << " looks blank";
    };

    app.world().loadSceneNow(content::gameSceneIndex);
    app.frames(40);
    ASSERT_TRUE(Library::get().controller);
    shoot("play");

    Library::get().controller->Pause();
    app.frames(10);
    EXPECT_TRUE(Info::get().pause);
    shoot("paused");
    Library::get().controller->Pause();

    Library::get().controller->SetDNA(1.0f);
    app.frames(12);
    EXPECT_EQ(windowText(*Library::get().controller), "Stage Completed");
    shoot("won");

    Library::get().controller->Restart();
    app.frames(2);
    ASSERT_TRUE(Library::get().controller);
    Library::get().controller->Defeat();
    app.frames(12);
    EXPECT_EQ(windowText(*Library::get().controller), "Game Over");
    shoot("lost");

    // The revival: the break is drawn over everything while the video shows, then the stage
    // goes on with full health.
    Library::get().controller->RewardVideo();
    app.frames(30);
    ASSERT_EQ(video.state(), eng::RewardedVideo::State::Showing);
    shoot("sponsored-break");
    app.frames(90);
    EXPECT_FALSE(Info::get().gameOver);
    EXPECT_TRUE(Library::get().controller->reviveUsed);
    Library::get().controller->OnSceneQuit();
    Progress::get().Clear();
}

}  // namespace
