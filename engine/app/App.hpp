#pragma once
#include <memory>
#include <string>

#include "engine/app/AppConfig.hpp"
#include "engine/core/World.hpp"

namespace eng {

class Input;
class Audio;
class RenderSystem;
namespace ui {
class UiSystem;
}
class Physics2D;
class InputRecorder;

// The running game: window and GL context (or none, headless), the world with its systems in
// frame order (Input, Physics2D, Audio, RenderSystem, UiSystem) and the main loop. Content
// registers its scenes on world(), loads the first one and calls run().
//
// Keys handled here, before the game sees them: F11 toggles fullscreen, F12 writes a screenshot
// into the data folder's screenshots/. A minimised window pauses the world and the audio.
class App {
public:
    explicit App(AppConfig config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The one running App, or null.
    static App* current();

    // False when the window, context or input script could not be set up; error() says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const AppConfig& config() const { return config_; }
    const std::string& dataDir() const { return dataDir_; }

    World& world() { return *world_; }
    Input& input() { return *input_; }
    Audio& audio() { return *audio_; }
    RenderSystem& renderer() { return *renderer_; }
    ui::UiSystem& ui() { return *ui_; }
    bool hasWindow() const;

    // Runs frames until quit() or the configured frame count; then writes the screenshot if one
    // was asked for. Returns the process's exit code.
    int run();
    // One frame: events, world step, present. False once the App should stop.
    bool frame();
    void quit() { quitting_ = true; }
    // For tests and tools with a headless App: count frames, or frames until the scaled clock
    // has advanced by s seconds (as HeadlessRunner does, with every system in place).
    void frames(int count);
    void seconds(double s);

    // The desktop settings, each at once. Headless they are only recorded (and the size is
    // the size the frame is laid out for), so a run's report can tell what a player would see.
    void setFullscreen(bool on);
    bool fullscreen() const { return config_.fullscreen; }
    // The window's size when not fullscreen, clamped to 320x240..16384x16384.
    void setWindowSize(int width, int height);
    void setShowFps(bool on);
    // The frame drawn last, as PNG; false (with a log line) when nothing was drawn or the file
    // cannot be written.
    bool saveScreenshot(const std::string& path);
    // The signal (SIGINT, SIGTERM) that ended the run, or 0.
    int stoppedBy() const { return stoppedBy_; }
    // Frames per second of the last half second (of the frames so far, in the first one).
    float fps() const { return fps_; }

private:
    struct Window;
    void pumpEvents();
    static void idle(unsigned milliseconds);
    void updateFps(double seconds);

    AppConfig config_;
    std::string dataDir_;
    std::string error_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<World> world_;
    std::unique_ptr<InputRecorder> recorder_;  // --record
    Input* input_ = nullptr;
    Audio* audio_ = nullptr;
    RenderSystem* renderer_ = nullptr;
    ui::UiSystem* ui_ = nullptr;
    bool quitting_ = false;
    int stoppedBy_ = 0;
    bool minimised_ = false;
    bool screenshotRequested_ = false;
    int framesRun_ = 0;
    float fps_ = 0;
    bool fpsMeasured_ = false;  // a whole half second has been measured
    double fpsClock_ = 0;
    int fpsFrames_ = 0;
    uint64_t lastCounter_ = 0;
};

}  // namespace eng
