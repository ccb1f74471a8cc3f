// Seeded runs of the real executable repeat exactly: the same seed and script twice give the
// same report (every field, the state fingerprint every 300 frames included) and the same
// picture; a recorded session replays to the same report; another seed takes another path.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/Commands.hpp"
#include "tests/support/NeedGl.hpp"
#include "tests/support/Scratch.hpp"

namespace {

namespace fs = std::filesystem;

using hatchling::test::readText;
using hatchling::test::runLogged;
using hatchling::test::shellStatus;

// Runs the game with args in a fresh data folder named name inside the scratch folder s (holding
// three saved creatures for a gallery, when asked); the exit status.
int run(const fs::path& s, const std::string& name, const std::string& args, bool gallery = false) {
    const fs::path data = s / name;
    fs::create_directories(data);
    const fs::path log = s / (name + ".log");
    if (gallery && runLogged(hatchling::test::executable("hatchling-sample-record") +
                                 " --slots 3 " + "--data-dir " + data.string() + " Running Sonar",
                             log) != 0)
        return -1;
    return runLogged(
        hatchling::test::executable("hatchling") + " --data-dir " + data.string() + " " + args,
        log);
}

// Where two reports part, as scripts/replay-diff.sh says it.
std::string whereTheyPart(const fs::path& a, const fs::path& b) {
    return hatchling::test::runCommand(std::string(HATCHLING_SOURCE_DIR) +
                                       "/scripts/replay-diff.sh " + a.string() + " " + b.string())
        .output;
}

struct Case {
    const char* name;
    std::string args;      // what the run does, headless and rendered alike
    int frames;            // the headless runs' length
    int pictureFrames;     // the rendered runs' length (their picture is compared)
    bool gallery = false;  // three saved creatures walk in the menu
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Whether a run's log says it found no GL to draw with (a machine without it), not a fault.
bool noGl(const fs::path& s, const std::string& name) {
    const std::string log = readText(s / (name + ".log"));
    return log.find("OpenGL") != std::string::npos ||
           log.find("cannot start video") != std::string::npos;
}

std::string data(const char* file) {
    return std::string(HATCHLING_TEST_DATA) + "/" + file;
}

class SeededRun : public ::testing::TestWithParam<Case> {};

TEST_P(SeededRun, TheSameSeedAndScriptGiveTheSameReportAndPicture) {
    const Case& c = GetParam();
    const fs::path s = hatchling::test::scratch();
    const auto report = [&](const char* n) { return s / (std::string(n) + ".json"); };
    const std::string frames = " --frames " + std::to_string(c.frames) + " --report ";
    for (const char* n : {"a", "b"})
        ASSERT_EQ(
            run(s, n, "--headless --seed 5 " + c.args + frames + report(n).string(), c.gallery), 0)
            << n;
    EXPECT_EQ(readText(report("a")), readText(report("b")))
        << whereTheyPart(report("a"), report("b"));

    // The same start with another seed goes its own way, by its first checkpoint already.
    const std::string shortRun =
        " --frames " + std::to_string(std::min(c.frames, 300)) + " --report ";
    for (const auto& [n, seed] : {std::pair{"short", 5}, std::pair{"other", 6}})
        ASSERT_EQ(run(s, n,
                      "--headless --seed " + std::to_string(seed) + " " + c.args + shortRun +
                          report(n).string(),
                      c.gallery),
                  0)
            << n;
    EXPECT_NE(readText(report("short")), readText(report("other")));

    // Drawn, the picture repeats too.
    const std::string pictureFrames = " --frames " + std::to_string(c.pictureFrames);
    for (const char* n : {"pa", "pb"}) {
        const fs::path png = s / (std::string(n) + ".png");
        const int code =
            run(s, n, "--seed 5 " + c.args + pictureFrames + " --screenshot " + png.string(),
                c.gallery);
        if (code != 0) NEED_GL(!noGl(s, n), "no offscreen GL for the picture");
        ASSERT_EQ(code, 0) << n;
    }
    const std::string picture = readText(s / "pa.png");
    EXPECT_GT(picture.size(), 1000u);
    EXPECT_EQ(picture, readText(s / "pb.png")) << c.name << ": the pictures differ";
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SeededRun,
    ::testing::Values(Case{"menu", "", 300, 120, true},
                      Case{"editor", "--editor --input-script " + data("editor-play.txt"), 900,
                           420},
                      Case{"stage0", "--stage 0 --autoplay", 6000, 240},
                      Case{"stage8", "--stage 8 --autoplay", 6000, 240},
                      Case{"stage40", "--stage 40 --autoplay", 6000, 240}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A session played in a window and recorded replays headless to the same report: the seed,
// the start arguments, the screen and every input event come from the recording alone.
TEST(Replay, ARecordedWindowedSessionReplaysHeadlessToTheSameReport) {
    const std::pair<const char*, std::string> sessions[] = {
        {"editor", "--editor --input-script " + data("editor-play.txt") + " --frames 600"},
        {"stage", "--stage 2 --autoplay --frames 900"},
    };
    for (const auto& [name, args] : sessions) {
        const fs::path s = hatchling::test::scratch() / name;
        fs::create_directories(s);
        const fs::path recording = s / "session.txt";
        const fs::path played = s / "played.json", replayed = s / "replayed.json";
        const int code = run(s, "window",
                             args + " --size 960x540 --record " + recording.string() +
                                 " --report " + played.string());
        if (code != 0) NEED_GL(!noGl(s, "window"), "no offscreen GL for the windowed session");
        ASSERT_EQ(code, 0) << name;
        const std::string text = readText(recording);
        EXPECT_NE(text.find("\nseed "), std::string::npos) << name;
        EXPECT_NE(text.find("--size 960x540"), std::string::npos) << name;
        // The replay picks its own fresh data folder: the one given here stays empty.
        ASSERT_EQ(
            run(s, "unused", "--replay " + recording.string() + " --report " + replayed.string()),
            0)
            << name;
        EXPECT_EQ(readText(played), readText(replayed))
            << name << ": " << whereTheyPart(played, replayed);
    }
}

// A paced session in a window runs on the clock: its recording holds each frame's real time step,
// and the replay takes the same steps. Stopped by SIGTERM, the run still writes its report and
// finishes its recording; the two reports differ only in what stopped them.
TEST(Replay, APacedSessionStoppedBySigtermReplaysWithItsOwnTimeSteps) {
    const fs::path s = hatchling::test::scratch();
    const fs::path recording = s / "session.txt";
    const fs::path played = s / "played.json", replayed = s / "replayed.json";
    fs::create_directories(s / "window");
    const std::string game = hatchling::test::executable("hatchling") + " --data-dir " +
                             (s / "window").string() + " --stage 1 --autoplay --record " +
                             recording.string() + " --report " + played.string();
    // Stopped once it has paced a couple of seconds of frames, however long a loaded machine
    // takes to start it (or at once, when it ended by itself).
    const int code =
        shellStatus("(" + game + " > " + (s / "window.log").string() + " 2>&1 & p=$!; " +
                    "for i in $(seq 600); do grep -qs ' step ' " + recording.string() +
                    " && break; kill -0 $p 2>/dev/null || break; sleep 0.1; done; " +
                    "sleep 2; kill -TERM $p; wait $p)");
    if (code != 143) NEED_GL(!noGl(s, "window"), "no offscreen GL for the windowed session");
    ASSERT_EQ(code, 143) << "a stop signal ends the run as a quit does";
    const std::string text = readText(recording);
    EXPECT_NE(text.find(" step "), std::string::npos) << "a paced run records its time steps";
    EXPECT_NE(text.find("\nframes "), std::string::npos) << "the recording was finished";
    ASSERT_EQ(run(s, "unused", "--replay " + recording.string() + " --report " + replayed.string()),
              0);
    std::string a = readText(played);
    const std::string stopped = "\"stoppedBy\": \"SIGTERM\"";
    ASSERT_NE(a.find(stopped), std::string::npos);
    a.replace(a.find(stopped), stopped.size(), "\"stoppedBy\": \"\"");
    EXPECT_EQ(a, readText(replayed)) << whereTheyPart(played, replayed);
}

TEST(Replay, AFileThatIsNoRecordingIsRefused) {
    const fs::path s = hatchling::test::scratch();
    const fs::path plain = s / "plain.txt";
    std::ofstream(plain) << "0 key a down\n";
    EXPECT_EQ(run(s, "plain", "--replay " + plain.string()), 2);
    EXPECT_NE(readText(s / "plain.log").find("no seed line"), std::string::npos);
    EXPECT_EQ(run(s, "missing", "--replay " + (s / "none.txt").string()), 2);
    const fs::path empty = s / "empty.txt";
    std::ofstream(empty) << "seed 3\nargs --editor\nframes 0\n";
    EXPECT_EQ(run(s, "empty", "--replay " + empty.string()), 2);
    EXPECT_NE(readText(s / "empty.log").find("no frame"), std::string::npos);
}

}  // namespace
