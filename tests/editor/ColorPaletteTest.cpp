// The colour picker: its rounding, its shades, the hue strip it builds and the picking.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "content/editor/EditorSceneParts.hpp"
#include "editor/ColorPalette.hpp"
#include "editor/EditorController.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/support/InputSteps.hpp"

namespace {

TEST(ColorPalette, ZaokraglanieCountsWholeStepsOverSeventeen) {
    constexpr float step = ColorPalette::step;
    const struct {
        float liczba, wartosc, expected;
    } cases[] = {
        {0.0f, step, 0},
        {0.055f, step, 0},  // just under one step
        {0.056f, step, 1 / 17.0f},
        {0.52f, step, 9 / 17.0f},
        {0.99f, step, 17 / 17.0f},
        {1.0f, step, 17 / 17.0f},  // the right and top edges are the last cell
        {-0.3f, step, 0},
        {0.5f, 0.0f, 0},  // no step
        {0.5f, -0.1f, 0},
        {std::numeric_limits<float>::quiet_NaN(), step, 0},
        {std::numeric_limits<float>::infinity(), step, 0},
        {1e30f, step, 0},  // the step cannot make it smaller
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ColorPalette::Zaokraglanie(c.liczba, c.wartosc), c.expected)
            << c.liczba << " by " << c.wartosc;
}

TEST(ColorPalette, TheSquaresCornersAreWhiteThePureHueAndBlack) {
    ColorPalette palette;
    palette.kolor = eng::toColor(eng::Color32{255, 128, 0, 255});
    constexpr float h = ColorPalette::half;
    const struct {
        glm::vec3 at;
        eng::Color32 expected;
    } cases[] = {
        {{h, h, 0}, {255, 128, 0, 255}},     // top right: the hue
        {{-h, h, 0}, {255, 255, 255, 255}},  // top left: white
        {{-h, -h, 0}, {0, 0, 0, 255}},       // the bottom row: black
        {{0, -h, 0}, {0, 0, 0, 255}},       {{h, -h + 0.1f, 0}, {0, 0, 0, 255}},
        {{h, 0, 0}, {135, 67, 0, 255}},  // halfway up: 9/17 of the hue, cut toward zero
    };
    for (const auto& c : cases) {
        eng::Color32 got{};
        ASSERT_TRUE(palette.ShadeAt(c.at, got)) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(got, c.expected) << c.at.x << ", " << c.at.y;
    }
    eng::Color32 got{};
    EXPECT_FALSE(palette.ShadeAt({h + 0.01f, 0, 0}, got));
    EXPECT_FALSE(palette.ShadeAt({0, -h - 0.01f, 0}, got));
}

// The scene's picker at 1280 × 720, with an editor that never starts.
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::AppConfig config;
        config.headless = true;
        config.width = 1280;
        config.height = 720;
        runner = std::make_unique<eng::HeadlessRunner>(eng::HeadlessRunner::everySystem, config);
        eng::SceneObject& holder = world().create("Editor");
        holder.setActive(false);
        editor = &holder.addComponent<EditorController>();
        editor->colors = {eng::Color32{10, 20, 30, 255}, eng::Color32{40, 50, 60, 255}};
        palette = &content::editorScene::buildColorPalette(world(), *editor);
        frames(2);
    }
    eng::World& world() { return runner->world(); }
    void frames(int n) { runner->frames(n); }
    // A point of the picker (its units about its centre) on the screen.
    static glm::vec2 onScreen(glm::vec2 picker) {
        return picker * (80.0f * 720 / 1080) + glm::vec2(640, 360);
    }
    hatchling::test::InputSteps steps() {
        return {*world().system<eng::Input>(), [this](int n) { frames(n); }};
    }
    void Mouse(eng::InputEvent::Type type, glm::vec2 at) { steps().pointer(type, at); }
    void Click(glm::vec2 at) { steps().click(at, 1); }
    eng::Node& strip() { return *palette->node().child(1); }

    std::unique_ptr<eng::HeadlessRunner> runner;
    EditorController* editor = nullptr;
    ColorPalette* palette = nullptr;
};

TEST_F(PickerTest, PreparePaletteWalksOnceRoundTheHues) {
    // Built before the picker's first frame, which is when it is first shown; a colour other
    // than 0 and 1 counts as 0.
    palette->Show(7);
    EXPECT_EQ(palette->colorId, 0);
    frames(2);
    ASSERT_EQ(strip().childCount(), ColorPalette::swatchCount);
    const auto colour = [&](int i) {
        return eng::toColor32(strip().child(i)->object().getComponent<eng::ui::Image>()->color);
    };
    EXPECT_EQ(colour(0), (eng::Color32{255, 15, 0, 255}));
    EXPECT_EQ(colour(16), (eng::Color32{255, 255, 0, 255}));
    EXPECT_EQ(colour(50), (eng::Color32{0, 255, 255, 255}));
    EXPECT_EQ(colour(84), (eng::Color32{255, 0, 255, 255}));
    EXPECT_EQ(colour(101), (eng::Color32{255, 0, 0, 255}));
    EXPECT_EQ(strip().child(0)->object().name(), "Kolor");
    EXPECT_NEAR(strip().child(0)->localPosition().y, -4.6341176f, 1e-5f);
    EXPECT_NEAR(strip().child(101)->localPosition().y, -4.6341176f + 101 * 0.0917647f, 1e-4f);
}

TEST_F(PickerTest, AReleaseOnTheStripChangesTheHueOnlyAndAReleaseOnTheSquarePicks) {
    palette->Show(1);
    frames(8);  // eased in
    EXPECT_FALSE(editor->enabled());
    // The 34th swatch is pure green.
    Click(onScreen({5.55f, -4.6341176f + 33 * 0.0917647f}));
    EXPECT_EQ(eng::toColor32(palette->kolor), (eng::Color32{0, 255, 0, 255}));
    const eng::Node& square = *palette->node().child(0);
    EXPECT_EQ(eng::toColor32(square.child(17)->object().getComponent<eng::ui::Image>()->color),
              (eng::Color32{0, 255, 0, 255}));
    EXPECT_EQ(editor->colors[1], (eng::Color32{40, 50, 60, 255}));
    EXPECT_TRUE(palette->window->activeSelf());

    Click(onScreen({4.5f, 4.5f}));  // the top right cell
    EXPECT_EQ(editor->colors[1], (eng::Color32{0, 255, 0, 255}));
    EXPECT_EQ(editor->colors[0], (eng::Color32{10, 20, 30, 255}));
    EXPECT_FALSE(palette->window->activeSelf());
    EXPECT_TRUE(editor->enabled());
}

TEST_F(PickerTest, TheReleaseThatOpensThePickerPicksNothing) {
    // A button under the square's middle opens the picker on its release, as a colour swatch
    // of the appearance window does.
    eng::SceneObject& canvas = world().create("Under");
    canvas.addComponent<eng::ui::Canvas>();
    eng::SceneObject& opener = world().create("Opener", &canvas.node());
    opener.addComponent<eng::ui::RectTransform>(glm::vec2(300, 300));
    opener.addComponent<eng::ui::Image>();
    eng::Ref<ColorPalette> picker(palette);
    opener.addComponent<eng::ui::Button>().addListener([picker] { picker->Show(0); });
    frames(1);
    Click(onScreen({0, 0}));
    EXPECT_TRUE(palette->window->activeSelf());
    EXPECT_EQ(editor->colors[0], (eng::Color32{10, 20, 30, 255}));
}

}  // namespace
