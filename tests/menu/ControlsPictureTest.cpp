/*
 * Draws the touch controls with real GL, saves the frame as a PNG and checks single pixels of the
 * reloaded picture. The session and its four abilities are set up before the controls are built,
 * then a held touch opens the pad. Colours are compared with each other or with the background of
 * the same picture, not with fixed values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/controls/AbilityIcons.hpp"
#include "content/controls/ControlsHud.hpp"
#include "content/ui/UiNode.hpp"
#include "core/Info.hpp"
#include "core/Library.hpp"
#include "engine/app/App.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/storage/Png.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "menu/TouchScreen.hpp"
#include "record/Progress.hpp"
#include "tests/support/NeedGl.hpp"
#include "tests/support/Pictures.hpp"
#include "tests/support/Scratch.hpp"
#include "tests/support/Session.hpp"

namespace {

constexpr int kW = 1920, kH = 1080;

// The colour drawn at a canvas point (the canvas matches the width: half a pixel a unit here).
glm::ivec3 at(const eng::Image& img, glm::vec2 canvas) {
    // One canvas unit is one pixel at this width, and the canvas origin is the picture's centre:
    // {-600, -220} gives x 360 and y 759. Rows count from the top while canvas y goes up, hence
    // the flip. Nothing is clamped, so the point must lie on the canvas.
    const int x = static_cast<int>(canvas.x * kW / 1920 + kW / 2);
    const int y = kH - 1 - static_cast<int>(canvas.y * kW / 1920 + kH / 2);
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// The HUD's controls over a grass-green stage with the pad held open, and every ability's
// picture in a row above, written under the build folder for a person to look at.
TEST(ControlsPicture, HudControlsDrawTheirPadButtonsAndPictures) {
    eng::AppConfig config;
    config.width = kW;
    config.height = kH;
    // The test steps the app by hand for four frames, far below this count.
    config.frames = 1 << 20;
    config.dataDir = (hatchling::test::scratch() / "data").string();
    eng::App app(config);
    NEED_GL(app.ok(), "no offscreen GL here: " << app.error());
    eng::World& world = app.world();

    hatchling::test::resetSession();
    Progress::get().abilities = {{"Running", 0}, {"Claw", 0}, {"Cobweb", 0}, {"Sonar", 0}};

    eng::SceneObject& cam = world.create("Camera");
    cam.setTag("MainCamera");
    auto& camera = cam.addComponent<eng::Camera>();
    camera.backgroundColor = {0.42f, 0.62f, 0.33f, 1};
    eng::SceneObject& root = world.create("HUD");
    root.addComponent<eng::ui::Canvas>();
    content::ControlsHud hud = content::buildControls(world, root);

    const auto sprites = content::AbilityIcons::buttonSprites();
    for (size_t i = 0; i < sprites.size(); ++i) {
        // Pictures are 176 wide and 190 apart, which leaves gaps of 14. The row starts at -855, so
        // a tenth picture would sit at 855, the mirror of the first.
        const glm::vec2 pos{-855.0f + 190.0f * i, 400};
        content::uiNode(root, "Sample", pos, {176, 176}).addComponent<eng::ui::Image>(sprites[i]);
        content::uiNode(root, "Name", pos - glm::vec2(0, 110), {190, 40})
            .addComponent<eng::ui::Text>(std::string(sprites[i]->name), 26.0f);
    }

    eng::Input& input = *world.system<eng::Input>();
    auto touch = [&](eng::InputEvent::Type type, glm::vec2 canvas) {
        eng::InputEvent e;
        e.type = type;
        // Touch positions keep y going up, unlike the rows in at(): {-600, -220} becomes {360,
        // 320}.
        e.position = {(canvas.x / 1920 + 0.5f) * kW, (canvas.y / 1080 + 0.5f) * kH};
        input.queue(e);
    };
    const glm::vec2 origin{-600, -220};
    app.frame();
    touch(eng::InputEvent::Type::TouchDown, origin);
    app.frame();
    // The finger goes down in one frame and moves in a later one, and no TouchUp follows, so the
    // pad is still open when the picture is taken.
    touch(eng::InputEvent::Type::TouchMove, origin + glm::vec2(90, 60));
    for (int i = 0; i < 2; ++i)
        app.frame();
    ASSERT_TRUE(hud.touchScreen->istnieje);

    const auto path = hatchling::test::scratch() / "controls-hud.png";
    ASSERT_TRUE(app.saveScreenshot(path.string()));
    auto img = eng::png::load(path.string());
    ASSERT_TRUE(img) << img.message();
    hatchling::test::keepForLooking(path);
    const glm::ivec3 grass = at(img.value(), {0, 0});
    // The knob is the accent colour, the buttons' faces dark, the pad's base lighter than grass.
    const glm::ivec3 knob = at(img.value(), glm::vec2(hud.pad->localPosition()));
    EXPECT_GT(knob.b, knob.r + 80) << "knob";
    for (int i = 0; i < 4; ++i) {
        const eng::Node* b = hud.buttonsParent->child(i);
        const glm::vec2 c = glm::vec2(hud.buttonsParent->localPosition() + b->localPosition());
        // Positions are relative to the parent, so the button's centre is added to that of its
        // first child, the key badge. The sample is taken 8 units right of and below the badge's
        // centre.
        const glm::vec2 hint = c + glm::vec2(b->child(0)->localPosition()) + glm::vec2(8, -8);
        const glm::ivec3 badge = at(img.value(), hint);
        EXPECT_GT(badge.b, badge.r + 80) << "key badge of button " << i;
        const glm::ivec3 faceEdge = at(img.value(), c + glm::vec2(-50, -20));
        EXPECT_LT(faceEdge.g, grass.g - 60) << "face of button " << i;
    }
    // This point lies down and left of the origin, opposite to the drag of {90, 60}, so the knob
    // does not cover it.
    const glm::ivec3 base = at(img.value(), origin + glm::vec2(-80, -40));
    EXPECT_GT(base.g, grass.g) << "pad base";
    hatchling::test::resetSession();
}

}  // namespace
