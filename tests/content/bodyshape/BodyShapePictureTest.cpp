// The body-shape editor drawn offscreen, for a person to look at and for a few checks that the
// picture shows what the scene means.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/bodyshape/BodyShapeScene.hpp"
#include "content/game/MenuAndEditorScenes.hpp"
#include "core/Info.hpp"
#include "editor/BodyShapeController.hpp"
#include "editor/MySlider.hpp"
#include "engine/app/App.hpp"
#include "engine/storage/Png.hpp"
#include "engine/ui/Button.hpp"
#include "record/Progress.hpp"
#include "tests/support/NeedGl.hpp"
#include "tests/support/Pictures.hpp"
#include "tests/support/Scratch.hpp"

namespace {

// Pixels of the body's warm skin in the left part of the picture, where the body stands.
int skinPixels(const eng::Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width * 2 / 5; ++x) {
            // Rows are packed with four bytes to a pixel; the cast comes first so the whole
            // product is worked out in size_t.
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            // Red leads green by more than 30 and green leads blue: (200, 150, 120) counts, while
            // any grey fails because its channels are equal.
            if (p[0] > 140 && p[0] > p[1] + 30 && p[1] > p[2]) ++n;
        }
    return n;
}

TEST(BodyShapePicture, TheBodyWidensOnScreenAsItsSlidersGoRight) {
    eng::AppConfig config;
    config.width = 1280;
    config.height = 720;
    // Over a million frames, far more than the 53 stepped by hand below, so the limit does not end
    // the app mid-test.
    config.frames = 1 << 20;
    config.dataDir = (hatchling::test::scratch() / "data").string();
    eng::App app(config);
    NEED_GL(app.ok(), "no offscreen GL here: " << app.error());

    std::filesystem::create_directories(config.dataDir);
    // The folder must exist and Info must point at it before the scene loads, so that the
    // creature's files stay in the scratch folder.
    Info::get().path = config.dataDir + "/";
    Progress::get().Clear();
    content::registerMenuAndEditorScenes(app.world());
    content::registerBodyShapeEditorScene(app.world());
    app.world().loadSceneNow(content::bodyShapeEditorSceneIndex);
    app.frames(50);

    // Saves the current frame and reads it back. It uses EXPECT because ASSERT returns without a
    // value, which a lambda returning an image cannot do; a failed load gives a default image
    // instead.
    auto shoot = [&](const std::string& name) {
        const auto path = hatchling::test::scratch() / ("body-shape-" + name + ".png");
        EXPECT_TRUE(app.saveScreenshot(path.string())) << name;
        auto img = eng::png::load(path.string());
        EXPECT_TRUE(img) << img.message();
        hatchling::test::keepForLooking(path);
        return img ? img.value() : eng::Image{};
    };
    const eng::Image start = shoot("start");
    const int before = skinPixels(start);
    // The left two fifths are 512 x 720, or 368640 pixels, so the body has to fill a little over
    // 5% of them.
    EXPECT_GT(before, 20000) << "the body is not where it should be";

    // Five steps of 0.1 take each of the sliders from 1 to 1.5, its right end.
    auto* controller = app.world().find("BodyShape")->getComponent<BodyShapeController>();
    for (eng::Node* row : controller->slidersParent->children())
        for (int i = 0; i < 5; ++i)
            row->object().getComponent<MySlider>()->Step(1);
    app.world().find("Plant")->getComponent<eng::ui::Button>()->click();
    // Lets the new widths and the click reach the screen before the second picture.
    app.frames(3);
    const eng::Image wide = shoot("wide-plant");
    // At least a quarter more skin: a start of 24000 pixels needs more than 30000. Comparing with
    // the first picture avoids relying on a fixed size.
    EXPECT_GT(skinPixels(wide), before * 5 / 4);
    EXPECT_EQ(controller->nameOfFoodType, "Plant");
    Progress::get().Clear();
}

}  // namespace
