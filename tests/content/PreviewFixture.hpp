#pragma once
// The preview scenes' tests: an app of 640 × 360 on a data folder of the test's own, headless
// or drawn offscreen, and a session that starts and ends fresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/app/App.hpp"
#include "engine/app/AppConfig.hpp"
#include "engine/storage/Png.hpp"
#include "tests/support/NeedGl.hpp"
#include "tests/support/Scratch.hpp"
#include "tests/support/Session.hpp"

inline eng::AppConfig previewConfig(bool headless) {
    eng::AppConfig c;
    c.headless = headless;
    c.width = 640;
    c.height = 360;
    c.dataDir = (hatchling::test::scratch() / "data").string();
    return c;
}

class PreviewTest : public ::testing::Test {
protected:
    PreviewTest() { hatchling::test::resetSession(); }
    ~PreviewTest() override { hatchling::test::resetSession(); }

    // A preview scene drawn offscreen for frames frames, its screenshot read into picture;
    // without GL the test is skipped (failed under CI) and picture stays empty.
    void shoot(const std::function<void(eng::World&)>& registerScene, int scene, int frames,
               eng::Image& picture) {
        eng::AppConfig c = previewConfig(false);
        c.frames = frames;
        c.screenshotPath = (hatchling::test::scratch() / "preview.png").string();
        std::filesystem::remove(c.screenshotPath);
        eng::App app(c);
        NEED_GL(app.ok(), "no offscreen GL here: " << app.error());
        registerScene(app.world());
        app.world().loadSceneNow(scene);
        ASSERT_EQ(app.run(), 0);
        auto img = eng::png::load(c.screenshotPath);
        ASSERT_TRUE(img) << img.message();
        picture = std::move(img).value();
    }
};
