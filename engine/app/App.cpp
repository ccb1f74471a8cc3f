#include "engine/app/App.hpp"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/app/FpsOverlay.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioBackend.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics3d/Physics3D.hpp"
#include "engine/platform/StopSignals.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/gl/GlBackend.hpp"
#include "engine/render/null/NullBackend.hpp"
#include "engine/storage/Png.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {

namespace {
App* runningApp = nullptr;
constexpr float headlessFrame = 1.0f / 30.0f;

// Without a window the screen is what the input says it is (a script's or a recording's
// "screen" lines), so the interface lays out and hit-tests at the size the events were made at.
class ScreenFollowsInput : public System {
public:
    ScreenFollowsInput(Input& input, RenderSystem& renderer) : input_(input), renderer_(renderer) {}
    void beginFrame(World&) override {
        renderer_.setScreenSize(input_.screenWidth(), input_.screenHeight());
    }

private:
    Input& input_;
    RenderSystem& renderer_;
};
}  // namespace

struct App::Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }

    // A desktop GL 3.3 core context, else GLES 3.0 (what phones and some drivers offer).
    bool open(const AppConfig& c, std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start video: ") + SDL_GetError();
            return false;
        }
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (c.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // SDL reads the GL attributes when it creates a window and context, so they have to be set
        // before. That is also why each try below makes a new window instead of reusing the last.
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        struct Try {
            int profile, major, minor;
        };
        const Try core{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, es{SDL_GL_CONTEXT_PROFILE_ES, 3, 0};
        const Try tries[] = {c.preferGles ? es : core, c.preferGles ? core : es};
        for (const auto& t : tries) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, t.profile);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, t.major);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, t.minor);
            window =
                SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 std::max(64, c.width), std::max(64, c.height), flags);
            if (!window) continue;
            context = SDL_GL_CreateContext(window);
            if (context) break;
            SDL_DestroyWindow(window);
            window = nullptr;
        }
        if (!window || !context) {
            error = std::string("cannot open an OpenGL 3.3 or ES 3.0 window: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        setSwapInterval(c);
        return true;
    }

    // Vsync: adaptive (a late frame is shown at once rather than a refresh later) where the
    // driver has it, else plain. The loop's own pacing still caps the frame rate at the target.
    // Runs of a fixed frame count never wait on the display.
    static void setSwapInterval(const AppConfig& c) {
#ifdef __EMSCRIPTEN__
        (void)c;
        return;  // the browser shows each frame at its display's refresh
#endif
        if (c.vsync && c.frames <= 0) {
            if (SDL_GL_SetSwapInterval(-1) == 0) return;
            if (SDL_GL_SetSwapInterval(1) == 0) return;
            spdlog::info("vsync is not available here: {}", SDL_GetError());
        }
        SDL_GL_SetSwapInterval(0);
    }

    // The size in pixels, which on a high-DPI display can exceed the window's own size. The floor
    // of 1 keeps a collapsed window from reporting an empty area.
    glm::ivec2 drawableSize() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {std::max(1, w), std::max(1, h)};
    }
};

App* App::current() {
    return runningApp;
}

App::App(AppConfig config) : config_(std::move(config)), dataDir_(resolveDataDir(config_)) {
    runningApp = this;
    // SDL would turn the signals into a quit event only for runs that read events; the App
    // takes them itself so a headless run ends the same way.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    installStopSignals();
    world_ = std::make_unique<World>();
    // A recorded session must replay, so it always runs seeded.
    if (!config_.recordPath.empty() && !config_.seed) config_.seed = std::random_device{}();
    if (config_.seed) world_->random().seed(*config_.seed);

    std::unique_ptr<RenderBackend> backend;
    if (!config_.headless) {
        window_ = std::make_unique<Window>();
        std::string why;
        if (window_->open(config_, why)) {
            backend = GlBackend::create(why);
            if (!backend) error_ = why;
        } else {
            error_ = why;
        }
        if (!error_.empty()) window_.reset();
    }
    if (!backend) backend = std::make_unique<NullBackend>(false);

    input_ = static_cast<Input*>(&world_->addSystem(std::make_unique<Input>()));
    world_->addSystem(std::make_unique<Physics2D>(*world_));
    world_->addSystem(std::make_unique<Physics3D>());
    audio_ = static_cast<Audio*>(&world_->addSystem(std::make_unique<Audio>(
        config_.headless ? makeNullAudioBackend() : openSdlAudioBackend())));
    renderer_ = static_cast<RenderSystem*>(&world_->addSystem(
        std::make_unique<RenderSystem>(std::move(backend), config_.width, config_.height)));
    if (!window_) world_->addSystem(std::make_unique<ScreenFollowsInput>(*input_, *renderer_));
    ui_ = static_cast<ui::UiSystem*>(&world_->addSystem(std::make_unique<ui::UiSystem>()));
    renderer_->addOverlay(ui_);
    if (window_) {
        const glm::ivec2 s = window_->drawableSize();
        renderer_->setScreenSize(s.x, s.y);
        input_->setScreenSize(s.x, s.y);
    } else {
        input_->setScreenSize(config_.width, config_.height);
    }

    if (!config_.inputScript.empty()) {
        auto parsed = ScriptedInput::load(config_.inputScript);
        if (parsed.script)
            input_->setBackend(std::move(parsed.script));
        else
            error_ = "input script: " + parsed.error;
    }
    if (!config_.recordPath.empty() && error_.empty()) {
        // The screen the session starts on, so a replay lays out as the person saw it.
        std::vector<std::string> args = config_.recordArgs;
        args.push_back("--size");
        args.push_back(std::to_string(input_->screenWidth()) + "x" +
                       std::to_string(input_->screenHeight()));
        std::string why;
        recorder_ = InputRecorder::open(config_.recordPath, *config_.seed, args, why);
        if (recorder_)
            input_->setRecorder(recorder_.get());
        else
            error_ = "record: " + why;
    }
    if (config_.showFps) addFpsOverlay(*world_);
    lastCounter_ = SDL_GetPerformanceCounter();
}

App::~App() {
    if (recorder_) {
        input_->setRecorder(nullptr);
        recorder_->finish();
    }
    // The world's objects may still talk to the systems while they go: free it before SDL.
    world_.reset();
    window_.reset();
    if (runningApp == this) runningApp = nullptr;
}

bool App::hasWindow() const {
    return window_ != nullptr;
}

void App::setFullscreen(bool on) {
    config_.fullscreen = on;
    if (!window_) return;
    SDL_SetWindowFullscreen(window_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void App::setWindowSize(int width, int height) {
    config_.width = std::clamp(width, 320, 16384);
    config_.height = std::clamp(height, 240, 16384);
    if (!window_) {
        renderer_->setScreenSize(config_.width, config_.height);
        input_->setScreenSize(config_.width, config_.height);
        return;
    }
    SDL_SetWindowSize(window_->window, config_.width, config_.height);
    if (!config_.fullscreen)
        SDL_SetWindowPosition(window_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void App::setShowFps(bool on) {
    config_.showFps = on;
    showFpsOverlay(*world_, on);
    if (window_ && !on) SDL_SetWindowTitle(window_->window, config_.title.c_str());
}

void App::pumpEvents() {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quitting_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                    minimised_ = true;
                    audio_->pauseAll();
                } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED ||
                            e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                           minimised_) {
                    minimised_ = false;
                    audio_->resumeAll();
                    lastCounter_ = SDL_GetPerformanceCounter();  // no catch-up after a pause
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && e.key.keysym.sym == SDLK_F11) {
                    setFullscreen(!config_.fullscreen);
                    continue;
                }
                if (!e.key.repeat && e.key.keysym.sym == SDLK_F12) {
                    screenshotRequested_ = true;
                    continue;
                }
                break;
            default:
                break;
        }
        input_->handleSdlEvent(e);
    }
}

// Averages over half a second: 30 frames in 0.5 s give 60. The test for a clock above 0 guards the
// division.
void App::updateFps(double seconds) {
    fpsClock_ += seconds;
    ++fpsFrames_;
    // Until the first half second is over, the figure is that of the frames so far, so there is
    // one from the first frame on; after that, one per half second.
    const bool windowDone = fpsClock_ >= 0.5;
    if ((windowDone || !fpsMeasured_) && fpsClock_ > 0) {
        fps_ = static_cast<float>(fpsFrames_ / fpsClock_);
        if (window_ && config_.showFps)
            SDL_SetWindowTitle(window_->window,
                               fmt::format("{} — {:.0f} fps", config_.title, fps_).c_str());
    }
    if (windowDone) {
        fpsMeasured_ = true;
        fpsClock_ = 0;
        fpsFrames_ = 0;
    }
}

bool App::frame() {
    pumpEvents();
    if (const int signal = stopSignal(); signal && !stoppedBy_) {
        stoppedBy_ = signal;
        quitting_ = true;
        spdlog::info("{}: ending the run", stopSignalName(signal));
    }
    if (quitting_) return false;
    const uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - lastCounter_) / SDL_GetPerformanceFrequency();
    if (minimised_) {
        idle(50);
        lastCounter_ = now;
        return true;
    }
    const bool paced = window_ && config_.frames <= 0;
    const double target = 1.0 / std::max(1.0f, config_.targetFps);
#ifndef __EMSCRIPTEN__  // the browser calls each frame at the display's refresh: no waiting
    if (paced && elapsed < target) {
        idle(static_cast<Uint32>((target - elapsed) * 1000));
        return true;
    }
#endif
    lastCounter_ = now;
    updateFps(elapsed);

    if (window_) {
        const glm::ivec2 s = window_->drawableSize();
        renderer_->setScreenSize(s.x, s.y);
        input_->setScreenSize(s.x, s.y);
    }
    float step = paced ? static_cast<float>(elapsed) : headlessFrame;
    // A recorded session replays with the steps it was played with.
    if (!paced)
        if (const auto scripted = input_->scriptedTimeStep()) step = *scripted;
    if (recorder_) recorder_->step(step);
    world_->step(step);
    ++framesRun_;

    if (screenshotRequested_) {
        screenshotRequested_ = false;
        const auto t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm tm{};
        localtime_r(&t, &tm);
        char name[64];
        std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", &tm);
        const std::string dir = dataDir_ + "/screenshots";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (saveScreenshot(dir + "/" + name)) spdlog::info("screenshot {}/{}", dir, name);
    }
    if (window_) SDL_GL_SwapWindow(window_->window);
#ifdef __EMSCRIPTEN__
    // What the page (and its tests) can see of the game: the scene shown, frames and their rate.
    EM_ASM({ Module.hatchlingReport($0, $1, $2); }, world_->activeScene(), framesRun_, fps_);
#endif
    return config_.frames <= 0 || framesRun_ < config_.frames;
}

// A pause between frames; the browser build never blocks (its frames are the browser's to call).
void App::idle(unsigned milliseconds) {
#ifdef __EMSCRIPTEN__
    (void)milliseconds;
#else
    SDL_Delay(milliseconds);
#endif
}

// Only quitting ends this early: frame()'s result is dropped, so the configured frame limit does
// not apply.
void App::frames(int count) {
    for (int i = 0; i < count && !quitting_; ++i)
        frame();
}

void App::seconds(double s) {
    // Summed steps can land a hair short of the end. The small margin saves an extra frame then,
    // such as a 31st for one second at 1/30.
    const double end = world_->time().time + s - 1e-9;
    while (!quitting_ && world_->time().time < end)
        frame();
}

int App::run() {
    if (!ok()) {
        spdlog::error("{}", error_);
        return 1;
    }
    lastCounter_ = SDL_GetPerformanceCounter();  // scene building is not a frame
#ifdef __EMSCRIPTEN__
    // A blocking loop would freeze the page: the browser calls a frame per display refresh.
    // This does not return (the caller's objects stay alive for the frames to come).
    emscripten_set_main_loop_arg(
        [](void* app) {
            if (static_cast<App*>(app)->frame()) return;
            emscripten_cancel_main_loop();
            // Quit: the page says that the game has ended, over its last frame.
            EM_ASM({
                if (Module.onGameEnded) Module.onGameEnded();
            });
        },
        this, 0, true);
#endif
    while (frame()) {
    }
    // Ended by a signal: the shell's convention, after the same orderly way out as a quit.
    if (stoppedBy_) return 128 + stoppedBy_;
    if (!config_.screenshotPath.empty()) return saveScreenshot(config_.screenshotPath) ? 0 : 1;
    return 0;
}

bool App::saveScreenshot(const std::string& path) {
    Image img;
    std::vector<Color32> px;
    if (!renderer_->backend().readPixels(img.width, img.height, px)) {
        spdlog::error("no screenshot: nothing was drawn{}",
                      window_ ? "" : " (headless runs draw nothing)");
        return false;
    }
    // Four bytes per pixel: pixel 2 fills bytes 8 to 11.
    img.rgba.resize(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        img.rgba[i * 4 + 0] = px[i].r;
        img.rgba[i * 4 + 1] = px[i].g;
        img.rgba[i * 4 + 2] = px[i].b;
        img.rgba[i * 4 + 3] = 255;  // the window has no use for its alpha
    }
    const Status s = png::save(path, img);
    if (!s) {
        spdlog::error("screenshot {}: {}", path, s.message());
        return false;
    }
    return true;
}

}  // namespace eng
