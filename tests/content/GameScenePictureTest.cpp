#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/game/GameScene.hpp"
#include "content/game/MenuAndEditorScenes.hpp"
#include "content/game/StarterCreature.hpp"
#include "core/Info.hpp"
#include "core/Library.hpp"
#include "engine/app/App.hpp"
#include "engine/platform/RewardedVideo.hpp"
#include "engine/ui/Text.hpp"
#include "play/stage/Controller.hpp"
#include "play/stage/Plug.hpp"
#include "record/Progress.hpp"
#include "tests/content/GamePicture.hpp"
#include "tests/support/NeedGl.hpp"

namespace {

std::string windowText(const Controller& c) {
    const auto* t = c.gameOver ? c.gameOver->getComponentInChildren<eng::ui::Text>(true) : nullptr;
    return t ? t->text : std::string();
}

// Stage 0 of a starter creature drawn at 1280×720 in play, paused, won, lost and during the
// revival's sponsored break, written under
// the build folder for a person to look at; each picture must show a varied scene, and each
// window its own message.
TEST(GameScenePicture, PlayPauseWinAndDefeatAreDrawn) {
    GamePicture picture(1280, 720);
    NEED_GL(picture.ok(), "no offscreen GL here: " << picture.error());
    picture.registerScenes();
    eng::App& app = picture.app();
    eng::RewardedVideo& video = picture.video();
    auto shoot = [&](const std::string& name) { picture.shoot("game-" + name); };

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
}

}  // namespace
