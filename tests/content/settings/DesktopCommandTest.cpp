// The desktop release as a player meets it, through the real executable: the settings changed
// in the menu and the pause menu, a run ended by SIGTERM, and a copy of the game moved
// elsewhere that still finds its data.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "content/startup/GameSettings.hpp"
#include "content/startup/SampleRecord.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/platform/SettingsTable.hpp"
#include "tests/support/Commands.hpp"
#include "tests/support/Scratch.hpp"

namespace {

namespace fs = std::filesystem;

using hatchling::test::readText;

// Keys pressed one after another, a few frames apart, from frame 20.
std::string keyScript(const std::vector<std::string>& keys, int* lastFrame = nullptr) {
    std::string s;
    int f = 20;
    for (const std::string& k : keys) {
        s += std::to_string(f) + " key " + k + " down\n" + std::to_string(f + 1) + " key " + k +
             " up\n";
        f += 8;
    }
    if (lastFrame) *lastFrame = f;
    return s;
}

struct GameRun : hatchling::test::CommandRun {
    std::string report;
};

// The game with the test's own config folder (settings.toml) and data folder.
GameRun game(const fs::path& dir, const std::string& args, const std::string& exe = {}) {
    fs::remove(dir / "report.json");
    GameRun run;
    static_cast<hatchling::test::CommandRun&>(run) = hatchling::test::runCommand(
        "cd " + dir.string() + " && XDG_CONFIG_HOME=" + (dir / "config").string() + " " +
        (exe.empty() ? hatchling::test::executable("hatchling") : exe) + " --headless --data-dir " +
        (dir / "data").string() + " --report " + (dir / "report.json").string() + " " + args);
    run.report = readText(dir / "report.json");
    return run;
}

// The text of a report's "desktop" object.
std::string desktop(const std::string& report) {
    const size_t at = report.find("\"desktop\": {");
    return at == std::string::npos ? "" : report.substr(at, report.find('}', at) - at);
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The keys from the menu's first-run window to the settings window: a steering scheme, then
// Options, then More settings.
const std::vector<std::string> toSettings{"return", "return", "right", "right", "return",
                                          "down",   "down",   "right", "return"};

}  // namespace

// Every setting changed with the keys alone, in the menu: each is in settings.toml (next to a
// key set by hand, which stays) and shows in the run's report; the next run starts with them.
TEST(DesktopCommand, MenuSettingsChangedByKeysAreKeptAndTakeEffect) {
    const fs::path dir = hatchling::test::scratch();
    ASSERT_EQ(content::saveSampleRecord((dir / "data").string(), {}), "");
    fs::create_directories(dir / "config" / "hatchling");
    std::ofstream(dir / "config" / "hatchling" / "settings.toml")
        << "[help]\nvideo_url = \"https://example.org/own\"\n";
    std::vector<std::string> keys = toSettings;
    for (const char* k : {"down", "return",            // fullscreen on
                          "down", "right", "return",   // window size up
                          "down", "left", "return",    // music down
                          "down", "return", "return",  // effects down twice
                          "down", "right", "return",   // interface larger
                          "down", "return"})           // frames per second shown
        keys.push_back(k);
    int last = 0;
    std::ofstream(dir / "keys.txt") << keyScript(keys, &last);
    const GameRun r = game(dir, "--frames " + std::to_string(last + 10) + " --input-script " +
                                    (dir / "keys.txt").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(has(r.report, "\"window\": \"Settings\"")) << r.report;
    const std::string d = desktop(r.report);
    for (const char* want : {"\"fullscreen\": true", "\"width\": 1366", "\"height\": 768",
                             "\"showFps\": true", "\"musicVolume\": 0.9", "\"effectsVolume\": 0.8",
                             "\"uiScale\": \"Large\"", "\"settingsError\": \"\""})
        EXPECT_TRUE(has(d, want)) << want << "\n" << d;

    const std::string file = (dir / "config" / "hatchling" / "settings.toml").string();
    const eng::Settings s = eng::Settings::load(file);
    EXPECT_TRUE(s.window.fullscreen);
    EXPECT_EQ(s.window.width, 1366);
    EXPECT_EQ(s.window.height, 768);
    EXPECT_FLOAT_EQ(s.volume.music, 0.9f);
    EXPECT_FLOAT_EQ(s.volume.effects, 0.8f);
    EXPECT_TRUE(s.window.showFps);
    eng::SettingsTable t;
    content::GameSettings::declare(t);
    t.load(file);
    EXPECT_EQ(content::GameSettings::from(t).ui.scale, "large");
    EXPECT_EQ(content::GameSettings::from(t).help.videoUrl, "https://example.org/own");

    const GameRun next = game(dir, "--frames 5");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    const std::string d2 = desktop(next.report);
    for (const char* want : {"\"fullscreen\": true", "\"width\": 1366", "\"showFps\": true",
                             "\"musicVolume\": 0.9", "\"uiScale\": \"Large\""})
        EXPECT_TRUE(has(d2, want)) << want << "\n" << d2;
}

// The pause menu leads to the same settings: Settings, then the first switch, with the keys.
TEST(DesktopCommand, PauseMenuReachesTheSettings) {
    const fs::path dir = hatchling::test::scratch();
    ASSERT_EQ(content::saveSampleRecord((dir / "data").string(), {}), "");
    int last = 0;
    std::ofstream(dir / "keys.txt")
        << keyScript({"escape", "down", "down", "down", "return", "down", "return"}, &last);
    const GameRun r = game(dir, "--stage 0 --seed 4 --frames " + std::to_string(last + 10) +
                                    " --input-script " + (dir / "keys.txt").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(has(r.report, "\"paused\": true")) << r.report;
    EXPECT_TRUE(has(desktop(r.report), "\"fullscreen\": true")) << r.report;
    EXPECT_TRUE(eng::Settings::load((dir / "config" / "hatchling" / "settings.toml").string())
                    .window.fullscreen);
}

// SIGTERM in a stage: the run ends through its ordinary way out, so the report is written and
// the store is closed (no write-ahead log left behind) and opens whole next time. The signal is
// sent while the child still has it blocked, so it lands however long the start-up takes.
TEST(DesktopCommand, SigtermDuringAStageLeavesAWholeStoreAndAReport) {
    const fs::path dir = hatchling::test::scratch();
    ASSERT_EQ(content::saveSampleRecord((dir / "data").string(), {}), "");
    const GameRun before = game(dir, "--frames 2");
    ASSERT_EQ(before.exitCode, 0) << before.output;
    const std::string exe = hatchling::test::executable("hatchling");
    const std::string data = (dir / "data").string(), report = (dir / "report.json").string();
    fs::remove(report);
    // Blocked before the fork, so the child has it blocked from its first instruction.
    sigset_t set, old;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigprocmask(SIG_BLOCK, &set, &old);
    const pid_t child = ::fork();
    if (child != 0) sigprocmask(SIG_SETMASK, &old, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        std::freopen("/dev/null", "w", stderr);
        ::execl(exe.c_str(), exe.c_str(), "--headless", "--stage", "2", "--seed", "9", "--data-dir",
                data.c_str(), "--report", report.c_str(), nullptr);
        ::_exit(127);
    }
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game";
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    const std::string r = readText(report);
    EXPECT_TRUE(has(r, "\"sceneName\": \"Game\"")) << r;
    EXPECT_TRUE(has(r, "\"stoppedBy\": \"SIGTERM\"")) << r;
    EXPECT_FALSE(fs::exists(dir / "data" / "store.db-wal")) << "the store was not closed";

    // Opened again: the same keys, nothing restored.
    const GameRun after = game(dir, "--frames 2");
    ASSERT_EQ(after.exitCode, 0) << after.output;
    const auto keys = [](const std::string& rep) {
        const size_t at = rep.find("\"store\":");
        return at == std::string::npos ? "" : rep.substr(at, rep.find(']', at) - at);
    };
    EXPECT_EQ(keys(after.report), keys(before.report));
    EXPECT_FALSE(has(after.output, "restored")) << after.output;
}

// A copy of the game installed under a prefix of its own, then moved as a whole, finds the
// data under its own share/games/hatchling each time, run from a folder holding nothing.
TEST(DesktopCommand, RelocatedCopyFindsItsOwnData) {
    const fs::path dir = hatchling::test::scratch();
    const fs::path prefix = dir / "opt";
    fs::create_directories(prefix / "games");
    fs::create_directories(prefix / "share" / "games" / "hatchling");
    // A hard link is a copy as far as the program can tell (it is started by that path), and
    // costs no space; across file systems it is a copy.
    std::error_code linked;
    fs::create_hard_link(hatchling::test::executable("hatchling"), prefix / "games" / "hatchling",
                         linked);
    if (linked)
        fs::copy_file(hatchling::test::executable("hatchling"), prefix / "games" / "hatchling");
    fs::copy(fs::path(HATCHLING_SOURCE_DIR) / "assets" / "maps",
             prefix / "share" / "games" / "hatchling" / "maps");
    const fs::path moved = dir / "moved";
    for (const fs::path& at : {prefix, moved}) {
        if (at == moved) fs::rename(prefix, moved);
        const GameRun r =
            game(dir, "--frames 3 --stage 0 --seed 2", (at / "games" / "hatchling").string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_TRUE(has(desktop(r.report),
                        "\"dataFolder\": \"" + (at / "share" / "games" / "hatchling").string()))
            << r.report;
        EXPECT_TRUE(has(r.report, "\"mapError\": null")) << r.report;
    }
}
