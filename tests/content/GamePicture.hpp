#pragma once
// The Game scene drawn by the real renderer offscreen, for tests that look at its pictures: an
// app on a data folder of the test's own with the starter creature in slot 0, the rewarded-video
// stand-in as the game runs it (online, closing by itself once paid), and pictures saved in the
// test's folder, checked for being more than one flat colour and kept under the build folder
// for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/game/GameScene.hpp"
#include "content/game/MenuAndEditorScenes.hpp"
#include "content/game/StarterCreature.hpp"
#include "core/Info.hpp"
#include "engine/app/App.hpp"
#include "engine/platform/RewardedVideo.hpp"
#include "engine/storage/Png.hpp"
#include "play/stage/Plug.hpp"
#include "record/Progress.hpp"
#include "tests/support/Pictures.hpp"
#include "tests/support/Scratch.hpp"
#include "tests/support/Session.hpp"

class GamePicture {
public:
    // The app; ok() says whether GL was found (the test decides what a missing one means).
    GamePicture(int width, int height, std::optional<uint32_t> seed = {}) {
        hatchling::test::resetSession();
        eng::AppConfig config;
        config.width = width;
        config.height = height;
        config.frames = 1 << 20;  // unpaced: every frame() call steps and draws
        config.seed = seed;
        config.dataDir = (hatchling::test::scratch() / "data").string();
        std::filesystem::create_directories(config.dataDir);
        app_ = std::make_unique<eng::App>(config);
        if (!app_->ok()) return;
        Info::get().path = config.dataDir + "/";
        Progress::get().Clear();
        content::ensureStarterCreature();
    }
    ~GamePicture() {
        app_.reset();
        hatchling::test::resetSession();
    }

    bool ok() const { return app_->ok(); }
    std::string error() const { return app_->error(); }
    eng::App& app() { return *app_; }

    // Registers the Game scene (and the scenes it leaves for) with the video; the record in
    // memory is the stage's.
    void registerScenes(content::GameSceneOptions options = {}) {
        content::registerMenuAndEditorScenes(app_->world());
        video_.initialize("test-app");
        Plug::Shared::get().settings = {"test-app", "test-unit"};
        app_->world().addSystem(std::make_unique<eng::RewardedVideoSystem>(video_));
        options.video = &video_;
        content::registerGameScene(app_->world(), std::move(options));
    }

    // Saves what is on the screen as name.png, which must not look blank.
    void shoot(const std::string& name) {
        const std::filesystem::path path = hatchling::test::scratch() / (name + ".png");
        EXPECT_TRUE(app_->saveScreenshot(path.string())) << name;
        auto img = eng::png::load(path.string());
        ASSERT_TRUE(img) << img.message();
        EXPECT_GT(hatchling::test::spread(img.value()), 12.0) << name << " looks blank";
        hatchling::test::keepForLooking(path);
    }

    eng::RewardedVideo& video() { return video_; }

private:
    // Declared before the app: the app's video system reaches it until the app is gone.
    eng::RewardedVideo video_{[] { return true; }, {0.5, 2.0, true}};
    std::unique_ptr<eng::App> app_;
};
