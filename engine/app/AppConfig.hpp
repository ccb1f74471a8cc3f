#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// How the App runs: the command line's flags in one place.
struct AppConfig {
    // Who is running, which the engine does not know: the window's title, the folder under the
    // XDG data and config homes, the log's file name (without ".log") and the id stamped into
    // the key-value store's file. The application sets all four.
    std::string title = "App";
    std::string folderName = "app";
    std::string logName = "app";
    int32_t storeApplicationId = 0;

    bool headless = false;  // null video and audio, exactly 1/30 s per frame
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    bool showFps = false;
    int frames = -1;             // > 0: run this many frames (1/30 s each, unpaced), then stop
    std::string screenshotPath;  // after the frames, the last frame as PNG
    std::optional<uint32_t> seed;
    std::string dataDir;      // empty: $XDG_DATA_HOME/<folderName> (or ~/.local/share/...)
    std::string inputScript;  // a scripted input file replayed from the first frame
    // Where to record the session (every input event and time step) as an input script; the
    // header holds the seed (drawn now when none was given) and recordArgs, the start
    // arguments a replay needs.
    std::string recordPath;
    std::vector<std::string> recordArgs;
    float targetFps = 30;     // the loop never runs faster, vsync or not
    bool vsync = false;       // wait for the display's refresh (adaptive when it has it)
    bool preferGles = false;  // try an OpenGL ES 3.0 context before desktop GL 3.3 core
};

// The data folder the config names, or the application's default one.
std::string resolveDataDir(const AppConfig& config);

}  // namespace eng
