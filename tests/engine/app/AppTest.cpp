/*
 * Runs whole App instances and the smaller HeadlessRunner, and checks what comes out: rendered
 * pixels, frame counts and times, errors, and recordings. An AppConfig describes each run; the App
 * constructor reports trouble through ok() and error(), and run() or the stepping calls then
 * advance the world. Tests of the demo register its scenes and load one between these two stages.
 * Those that read pixels need a GL context and go through NEED_GL, while the headless ones count
 * draw calls without drawing. Files made by the tests go to a scratch folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/app/App.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/demo/DemoScene.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics3d/Physics3D.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/gl/GlBackend.hpp"
#include "engine/storage/Png.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "tests/engine/platform/OutsideFiles.hpp"
#include "tests/support/NeedGl.hpp"
#include "tests/support/Scratch.hpp"

using namespace eng;
using namespace eng::ui;

namespace {

std::string tempPath(const std::string& name) {
    return (hatchling::test::scratch() / name).string();
}

// A headless app on the test's own data folder.
AppConfig headless() {
    // The number of frames is left unset: tests that call run() to the end set it themselves, and
    // the others step the app.
    AppConfig config;
    config.headless = true;
    config.dataDir = tempPath("data");
    return config;
}

// A headless app that replays an input script of the given text.
AppConfig scripted(const std::string& name, const std::string& text) {
    const std::string script = tempPath(name);
    // The temporary stream is destroyed at the end of this statement, so the script is flushed and
    // closed before an App opens it.
    std::ofstream(script) << text;
    AppConfig config = headless();
    config.inputScript = script;
    return config;
}

// An app of the given screen, run for frames frames, on the test's own data folder.
AppConfig sized(int width, int height, int frames) {
    // Unlike headless(), this leaves the headless flag at its default, so the app can get a GL
    // context whose pixels can be read.
    AppConfig config;
    config.width = width;
    config.height = height;
    config.frames = frames;
    config.dataDir = tempPath("data");
    return config;
}

}  // namespace

// Renders the demo offscreen and looks at the picture: not one flat colour, and the HUD bar's
// pixels (its first quarter is always filled) have the bar's colour.
TEST(ScreenshotSmoke, DemoSceneRendersOffscreen) {
    const std::string out = tempPath("smoke.png");
    // A picture left by an earlier run could otherwise pass for this run's output.
    std::filesystem::remove(out);

    AppConfig config = sized(640, 360, 10);
    config.screenshotPath = out;
    App app(config);
    NEED_GL(app.ok(), "no offscreen GL here: " << app.error());
    eng::demo::registerDemoScene(app.world());
    app.world().loadSceneNow(eng::demo::demoSceneIndex);
    ASSERT_EQ(app.run(), 0);
    EXPECT_GT(app.renderer().stats().drawCalls, 0);
    EXPECT_LT(app.renderer().stats().drawCalls, 100);  // the ground is batched

    auto img = png::load(out);
    ASSERT_TRUE(img) << img.message();
    ASSERT_EQ(img->width, 640);
    ASSERT_EQ(img->height, 360);
    auto at = [&](int x, int y) {  // y counts from the top, as the file stores rows
        // Four bytes per pixel, row after row: at(10, 2) in a picture 640 wide starts at byte (2 *
        // 640 + 10) * 4 = 5160.
        const uint8_t* p = &img->rgba[(static_cast<size_t>(y) * img->width + x) * 4];
        return Color32{p[0], p[1], p[2], p[3]};
    };
    std::set<uint32_t> colours;
    // Every seventh pixel both ways gives 92 * 52 = 4784 samples, plenty to tell a drawn scene
    // from a flat one.
    for (int y = 0; y < img->height; y += 7)
        for (int x = 0; x < img->width; x += 7) {
            const Color32 c = at(x, y);
            // Packs the three channels into one number, so the set counts distinct colours; alpha
            // is left out.
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 50u);

    // This canvas belongs to no world and serves only for its conversion to pixels. Its scaling
    // must match the demo's, or the samples would miss the bar.
    Canvas scale;  // the demo canvas's scaler settings
    scale.matchWidthOrHeight = 0.5f;
    const glm::vec4 bar = eng::demo::demoBarRect;
    int barPixels = 0, checked = 0;
    // Samples run along the middle of the bar and stay 0.02 of its width away from both ends of
    // the part that is always filled, so blended edges don't count.
    for (float f = 0.02f; f < eng::demo::demoBarMinimumFill - 0.02f; f += 0.02f) {
        const glm::vec2 canvasPoint{bar.x + bar.z * f, bar.y + bar.w / 2};
        const glm::vec2 px = scale.canvasToScreenPoint(canvasPoint, {640, 360});
        // Screen points count y from the bottom and the file's rows from the top: y = 20 is row
        // 360 - 1 - 20 = 339.
        const Color32 c = at(static_cast<int>(px.x), 360 - 1 - static_cast<int>(px.y));
        ++checked;
        const Color32 want = eng::demo::demoBarColor;
        // A difference of up to 11 in each channel is accepted, so small rounding in blending or
        // colour conversion doesn't fail the test.
        if (std::abs(c.r - want.r) < 12 && std::abs(c.g - want.g) < 12 &&
            std::abs(c.b - want.b) < 12)
            ++barPixels;
    }
    EXPECT_EQ(barPixels, checked);
}

// The same shaders run on a GLES 3.0 context, as on phones.
TEST(ScreenshotSmoke, DemoSceneRendersOnGles3) {
    AppConfig config = sized(320, 180, 3);
    config.preferGles = true;
    App app(config);
    NEED_GL(app.ok(), "no offscreen GL here: " << app.error());
    // The renderer exposes only the general backend; isGles and readPixels are reached through the
    // GL one.
    auto* gl = dynamic_cast<GlBackend*>(&app.renderer().backend());
    ASSERT_NE(gl, nullptr);
    // preferGles is a wish, not a guarantee, so the context is checked before the test claims
    // anything about GLES.
    NEED_GL(gl->isGles(), "the driver gave no GLES context");
    eng::demo::registerDemoScene(app.world());
    app.world().loadSceneNow(eng::demo::demoSceneIndex);
    ASSERT_EQ(app.run(), 0);
    int w = 0, h = 0;
    std::vector<Color32> px;
    ASSERT_TRUE(gl->readPixels(w, h, px));
    ASSERT_EQ(px.size(), 320u * 180u);
    std::set<uint32_t> colours;
    // 97 does not divide the width of 320, so the samples move across the columns from row to row
    // instead of staying in a few of them.
    for (size_t i = 0; i < px.size(); i += 97)
        colours.insert(px[i].r << 16 | px[i].g << 8 | px[i].b);
    EXPECT_GT(colours.size(), 20u);
}

TEST(App, HeadlessRunsTheFramesAndDrawsNothing) {
    AppConfig config = headless();
    config.frames = 5;
    config.seed = 7;
    App app(config);
    ASSERT_TRUE(app.ok()) << app.error();
    EXPECT_FALSE(app.hasWindow());
    EXPECT_EQ(App::current(), &app);
    eng::demo::registerDemoScene(app.world());
    app.world().loadSceneNow(eng::demo::demoSceneIndex);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.world().time().frameCount, 5u);
    // Five frames of a thirtieth of a second each, whatever time the run really took.
    EXPECT_NEAR(app.world().time().time, 5.0 / 30, 1e-6);
    // The null backend still counts what would have been drawn.
    EXPECT_GT(app.renderer().stats().drawCalls, 0);
    // With nothing drawn there is no picture to save, and the call has to say so.
    EXPECT_FALSE(app.saveScreenshot(tempPath("none.png")));
}

TEST(App, InputScriptClicksTheDemoButton) {
    const std::string script = tempPath("click.txt");
    {
        // The inner block closes the stream, so the script is complete on disk before the App
        // reads it.
        std::ofstream f(script);
        // The button sits at canvas (0, -400): pixel (640, 360 - 400 × 2/3) on 1280×720.
        f << "2 mouse move 640 95\n3 mouse down 0 640 95\n4 mouse up 0 640 95\n";
    }
    AppConfig config = headless();
    // Leaves a few frames after the release on frame 4 for the click to reach the counter.
    config.frames = 8;
    config.inputScript = script;
    App app(config);
    ASSERT_TRUE(app.ok()) << app.error();
    eng::demo::registerDemoScene(app.world());
    app.world().loadSceneNow(eng::demo::demoSceneIndex);
    EXPECT_EQ(app.run(), 0);
    SceneObject* counter = app.world().find("Counter");
    ASSERT_NE(counter, nullptr);
    // Exactly one click: a press counted again on a later frame would show a higher number.
    EXPECT_EQ(counter->getComponent<Text>()->text, "Clicks: 1");
}

TEST(App, StepsLikeTheHeadlessRunnerWithEverySystem) {
    AppConfig config = headless();
    App app(config);
    ASSERT_TRUE(app.ok());
    app.frames(3);
    app.seconds(1.0);
    // The 3 single frames plus one second at 30 frames each second.
    EXPECT_EQ(app.world().time().frameCount, 33u);
    EXPECT_NE(app.world().system<Input>(), nullptr);
    EXPECT_NE(app.world().system<ui::UiSystem>(), nullptr);
    EXPECT_NE(app.world().system<Physics3D>(), nullptr);  // 3D ray casts use its index
    EXPECT_EQ(app.renderer().screenWidth(), 1280);
}

TEST(App, BrokenInputScriptIsAnError) {
    App app(scripted("bad.txt", "x touch\n"));
    EXPECT_FALSE(app.ok());
    EXPECT_NE(app.error().find("input script"), std::string::npos);
    // An app that failed to start can still be run: it returns 1 at once, which a program can pass
    // on as its exit code.
    EXPECT_EQ(app.run(), 1);
}

TEST(HeadlessRunner, StepsAtAThirtiethOfASecond) {
    HeadlessRunner runner;
    runner.frames(3);
    EXPECT_EQ(runner.world().time().frameCount, 3u);
    runner.seconds(1.0);
    // 33 frames of a thirtieth make 1.1 seconds. The tolerance takes up the rounding of adding
    // them one by one.
    EXPECT_NEAR(runner.world().time().time, 1.1, 1e-6);
}

TEST(App, FpsFigureFromTheFirstFrame) {
    AppConfig config = headless();
    config.showFps = true;
    App app(config);
    ASSERT_TRUE(app.ok()) << app.error();
    // A single frame has to be enough for a figure, so neither an empty label nor a zero may show
    // at the start.
    app.frames(1);
    EXPECT_GT(app.fps(), 0.0f);
    SceneObject* label = app.world().find("FPS");
    ASSERT_NE(label, nullptr);
    const std::string shown = label->getComponent<Text>()->text;
    EXPECT_NE(shown, "");
    EXPECT_NE(shown, "0 fps");
}

TEST(App, InputScriptThatIsNotAFileIsAnErrorNotAHang) {
    testfiles::OutsideFiles files("app-script");
    AppConfig config = headless();
    // Opening a FIFO for reading normally blocks until someone writes to it, so the app has to
    // refuse it by its type. The index relies on the order of the refused() list.
    config.inputScript = files.refused()[1].path;  // a FIFO nobody writes to
    App app(config);
    EXPECT_FALSE(app.ok());
    EXPECT_NE(app.error().find("not a regular file"), std::string::npos) << app.error();
    EXPECT_EQ(app.run(), 1);
}

TEST(HeadlessRunner, EverySystemIsThereFromTheStart) {
    HeadlessRunner runner(HeadlessRunner::everySystem);
    World& world = runner.world();
    EXPECT_NE(world.system<Input>(), nullptr);
    EXPECT_NE(world.system<Audio>(), nullptr);
    EXPECT_NE(world.system<Physics2D>(), nullptr);
    EXPECT_NE(world.system<RenderSystem>(), nullptr);
    EXPECT_NE(world.system<ui::UiSystem>(), nullptr);
    // The global accessor must hand out this world's own Input, not another instance.
    EXPECT_EQ(&input(), world.system<Input>());
    runner.frames(2);
    EXPECT_EQ(world.time().frameCount, 2u);
    // The input counts frames in step with the world, which scripts rely on because their events
    // are tied to frame numbers.
    EXPECT_EQ(world.system<Input>()->frame(), 2u);
}

// A recorded session's time steps drive a headless replay frame by frame, and a script's screen
// size reaches the renderer (what the interface lays out and hit-tests by), not only the input.
TEST(App, AScriptsStepsAndScreenDriveAHeadlessRun) {
    // A step holds until the next one: frames 0 and 1 keep the default thirtieth, 2 and 3 take
    // 0.05, and 4 and 5 take 0.02.
    App app(scripted("steps.txt", "0 screen 800 600\n2 step 0.05\n4 step 0.02\n"));
    ASSERT_TRUE(app.ok()) << app.error();
    std::vector<float> steps;
    for (int i = 0; i < 6; ++i) {
        app.frame();
        // The unscaled step is compared, since the time scale would change the ordinary one.
        steps.push_back(app.world().time().unscaledDeltaTime);
    }
    const float thirtieth = 1.0f / 30.0f;
    EXPECT_EQ(steps, (std::vector<float>{thirtieth, thirtieth, 0.05f, 0.05f, 0.02f, 0.02f}));
    EXPECT_EQ(app.renderer().screenWidth(), 800);
    EXPECT_EQ(app.renderer().screenHeight(), 600);
}

// A recording always has a seed: one is drawn when none was given, and the world runs with it.
TEST(App, ARecordedRunIsSeededAndItsHeaderSaysSo) {
    const std::string file = tempPath("recorded.txt");
    {
        // The app lives only in this block: it must be gone, and its recording finished, before
        // the file is loaded below.
        AppConfig c = headless();
        c.recordPath = file;
        c.recordArgs = {"--editor"};
        App app(c);
        ASSERT_TRUE(app.ok()) << app.error();
        // No seed was set above, so a value here shows that the app chose one and wrote it back to
        // its configuration.
        ASSERT_TRUE(app.config().seed);
        EXPECT_TRUE(app.world().random().seeded());
        app.frames(3);
    }
    auto r = ScriptedInput::load(file);
    ASSERT_TRUE(r.script) << r.error;
    EXPECT_TRUE(r.script->header().seed);
    EXPECT_EQ(r.script->header().frames, 3u);
    // The size is added to the arguments although none was given, so a replay gets the same
    // screen, and with it the same layout under the recorded pointer positions.
    EXPECT_EQ(r.script->header().args,
              (std::vector<std::string>{"--editor", "--size", "1280x720"}));
}
