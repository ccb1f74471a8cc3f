// The real executable, started as a person or a script would start it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/startup/SampleRecord.hpp"
#include "tests/support/Commands.hpp"
#include "tests/support/Scratch.hpp"

namespace {

namespace fs = std::filesystem;

struct GameRun : hatchling::test::CommandRun {
    std::string report;
};

// hatchling --headless with a data folder of its own and a report; args follow.
GameRun runGame(const fs::path& dir, const std::string& args) {
    const fs::path report = dir / "report.json";
    GameRun run;
    static_cast<hatchling::test::CommandRun&>(run) = hatchling::test::runCommand(
        hatchling::test::executable("hatchling") + " --headless --data-dir " +
        (dir / "data").string() + " --report " + report.string() + " " + args);
    run.report = hatchling::test::readText(report);
    return run;
}

// The numbers of the report's "position": [x, y, z] (the player's).
std::pair<double, double> position(const std::string& report) {
    const size_t at = report.find("\"position\": [");
    if (at == std::string::npos) return {0, 0};
    double x = 0, y = 0;
    std::sscanf(report.c_str() + at, "\"position\": [%lf, %lf", &x, &y);
    return {x, y};
}

// Saves in the data folder of dir the starter creature with the sample's parts, owning the
// named abilities on buttons 1-4, as the executable will load it.
void saveCreatureWithAbilities(const fs::path& dir, const std::vector<std::string>& names) {
    const std::string error = content::saveSampleRecord((dir / "data").string(), names);
    ASSERT_EQ(error, "");
}

// The count after "name": in the report's "abilityUses"; -1 without one.
int abilityUses(const std::string& report, const std::string& name) {
    const size_t uses = report.find("\"abilityUses\": {");
    if (uses == std::string::npos) return -1;
    const size_t at = report.find("\"" + name + "\": ", uses);
    if (at == std::string::npos || at > report.find('}', uses)) return -1;
    return std::stoi(report.substr(at + name.size() + 4));
}

}  // namespace

// Keys 1-4, and the pad's A, X, Y and B, each start the ability of their button. The costly
// sonar comes first and the claw, which strikes until stopped, last, so the stamina of a start
// pays for all four.
class GameCommandAbilities : public ::testing::TestWithParam<const char*> {};

TEST_P(GameCommandAbilities, EachButtonStartsItsAbility) {
    const fs::path dir = hatchling::test::scratch();
    const std::vector<std::string> names{"Sonar", "Shooting", "Jumping", "Claw"};
    saveCreatureWithAbilities(dir, names);
    const GameRun run = runGame(
        dir, "--seed 2 --frames 280 --input-script " + std::string(HATCHLING_TEST_DATA) + "/" +
                 GetParam() + " --map " + std::string(HATCHLING_TEST_DATA) + "/meadow_16.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.report.find("\"abilities\": [\"Sonar\", \"Shooting\", \"Jumping\", \"Claw\"]"),
              std::string::npos)
        << run.report;
    for (const std::string& name : names)
        EXPECT_EQ(abilityUses(run.report, name), 1) << name << "\n" << run.report;
}

INSTANTIATE_TEST_SUITE_P(KeysAndPad, GameCommandAbilities,
                         ::testing::Values("ability-keys.txt", "ability-pad.txt"));

namespace {

// One number of the report's "abilityEffects"; -1 without it.
double effect(const std::string& report, const std::string& key) {
    const size_t effects = report.find("\"abilityEffects\": {");
    if (effects == std::string::npos) return -1;
    const size_t at = report.find("\"" + key + "\": ", effects);
    if (at == std::string::npos) return -1;
    return std::stod(report.substr(at + key.size() + 4));
}

// How a person presses ability button 0-3: its key, its pad button, a finger or the mouse on it.
enum class Press { Key, Pad, Touch, Mouse };

// A press and release of button at frame, as script lines.
std::string pressLines(Press how, int frame, int button) {
    static const char* const pad[] = {"A", "X", "Y", "B"};
    // The buttons sit round (700, -280) canvas units, 140 apart (1 bottom, 2 left, 3 top,
    // 4 right); the 1920-wide canvas fills the 1280x720 headless screen, whose pixels count
    // from the bottom left.
    static const float offsets[][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    const float scale = 1280.0f / 1920.0f;
    const float x = (700 + 140 * offsets[button][0]) * scale + 640;
    const float y = (-280 + 140 * offsets[button][1]) * scale + 360;
    const std::string down = std::to_string(frame) + " ", up = std::to_string(frame + 2) + " ";
    const std::string n = std::to_string(button + 1);
    switch (how) {
        case Press::Key:
            return down + "key " + n + " down\n" + up + "key " + n + " up\n";
        case Press::Pad:
            return down + "button " + pad[button] + " down\n" + up + "button " + pad[button] +
                   " up\n";
        case Press::Touch: {
            const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
            return down + "touch 0 down" + at + up + "touch 0 up" + at;
        }
        case Press::Mouse: {
            const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
            return down + "mouse move" + at + down + "mouse down 0" + at + up + "mouse up 0" + at;
        }
    }
    return {};
}

// A record, where it plays, what the person does and what the abilities must be seen doing.
// A second press of a button ends what the first started (a run, a flight, a dig, a claw
// attack, the camouflage) or, for the air bomb, blows up the bomb the first one laid.
struct AbilityRun {
    const char* name;
    std::vector<std::string> abilities;
    std::string where;                         // the stage's arguments
    std::string moves;                         // script lines besides the presses
    std::vector<std::pair<int, int>> presses;  // frame, button
    int frames;
    std::vector<std::pair<const char*, double>> atLeast;  // an effect and its least value
    bool runsFaster = false;                              // the run outpaced the walk before it
};

// Test names and messages show a run by its name.
void PrintTo(const AbilityRun& run, std::ostream* os) {
    *os << run.name;
}

std::string meadow() {
    return "--seed 2 --map " + std::string(HATCHLING_TEST_DATA) + "/meadow_16.txt";
}

const std::vector<AbilityRun>& abilityRuns() {
    static const std::vector<AbilityRun> runs{
        {"Movement",
         {"Running", "Jumping", "Wing", "Digging"},
         meadow(),
         "20 key right down\n50 key right up\n",
         {{70, 0}, {100, 0}, {140, 1}, {200, 2}, {230, 2}, {280, 3}, {360, 3}},
         420,
         {{"jumpLift", 0.5}, {"flightLift", 2.0}, {"framesUnder", 10}},
         true},
        // On stage 0 with seed 5 a meat eater comes at the standing player at about frame 400:
        // the player turns to it with claws out, then hides from it. Anything that draws from
        // the shared random source before the enemies come (the stage's song is one) moves that
        // meeting; then this seed needs choosing again.
        {"ClawAndCamouflage",
         {"Claw", "Camouflage"},
         "--seed 5 --stage 0",
         "390 key up down\n430 key up up\n",
         {{392, 0}, {470, 0}, {500, 1}, {560, 1}},
         600,
         {{"clawHits", 1}, {"framesHidden", 50}}},
        {"SpikesAndWeb",
         {"Shooting", "Cobweb"},
         meadow(),
         "",
         {{40, 0}, {100, 1}},
         150,
         {{"roundsInFlight", 1}, {"webs", 1}}},
        {"SonarAndBomb",
         {"Sonar", "AirBomb"},
         meadow(),
         "",
         {{40, 0}, {100, 1}, {160, 1}},
         200,
         {{"framesSonarShown", 60}, {"bombsDropped", 1}, {"bombsWentOff", 1}}},
    };
    return runs;
}

}  // namespace

// Every ability, started from its button by key, pad, finger and mouse, does what it is for.
class GameCommandAbilityEffects : public ::testing::TestWithParam<std::tuple<AbilityRun, Press>> {};

TEST_P(GameCommandAbilityEffects, EachAbilityDoesItsWork) {
    const auto& [run, how] = GetParam();
    const fs::path dir = hatchling::test::scratch();
    saveCreatureWithAbilities(dir, run.abilities);
    std::string script = run.moves;
    for (const auto& [frame, button] : run.presses)
        script += pressLines(how, frame, button);
    const fs::path scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << script;
    const GameRun result = runGame(dir, run.where + " --frames " + std::to_string(run.frames) +
                                            " --input-script " + scriptFile.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string& report = result.report;
    for (const std::string& name : run.abilities)
        EXPECT_GE(abilityUses(report, name), 1) << name << "\n" << report;
    for (const auto& [key, least] : run.atLeast)
        EXPECT_GE(effect(report, key), least) << key << "\n" << report;
    if (run.runsFaster) {
        EXPECT_GT(effect(report, "walkSpeed"), 0) << report;
        EXPECT_GT(effect(report, "runSpeed"), 1.5 * effect(report, "walkSpeed")) << report;
    }
}

using AbilityRunCase = std::tuple<AbilityRun, Press>;

std::string abilityRunName(const ::testing::TestParamInfo<AbilityRunCase>& info) {
    static const char* const ways[] = {"Key", "Pad", "Touch", "Mouse"};
    return std::string(std::get<0>(info.param).name) +
           ways[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(ByButtonKeyAndPad, GameCommandAbilityEffects,
                         ::testing::Combine(::testing::ValuesIn(abilityRuns()),
                                            ::testing::Values(Press::Key, Press::Pad, Press::Touch,
                                                              Press::Mouse)),
                         abilityRunName);

TEST(GameCommand, AutoplayWinsAndEndsTheRunWhenTheStageEnds) {
    const fs::path dir = hatchling::test::scratch();
    const GameRun run =
        runGame(dir, "--autoplay --autoplay-omniscient --seed 4 --frames 6000 --map " +
                         std::string(HATCHLING_TEST_DATA) + "/meadow_16.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.report.find("\"autoplay\": {\n    \"outcome\": \"won\""), std::string::npos)
        << run.report;
    EXPECT_NE(run.report.find("\"windowText\": \"Stage Completed\""), std::string::npos);
    // Ended a second after the window opened, long before the frame bound.
    const size_t frame = run.report.find("\"frame\": ");
    ASSERT_NE(frame, std::string::npos);
    EXPECT_LT(std::stoi(run.report.substr(frame + 9)), 6000) << run.report;
}

TEST(GameCommand, AReplayedScriptPausesResumesAndWalks) {
    const fs::path dir = hatchling::test::scratch();
    const fs::path still = dir / "still";
    const fs::path walked = dir / "walked";
    fs::create_directories(still);
    fs::create_directories(walked);
    const fs::path pausedDir = dir / "paused";
    fs::create_directories(pausedDir);
    const std::string script =
        " --input-script " + std::string(HATCHLING_TEST_DATA) + "/pause-resume-walk.txt";
    const GameRun paused = runGame(pausedDir, "--stage 0 --frames 45" + script);
    ASSERT_EQ(paused.exitCode, 0) << paused.output;
    EXPECT_NE(paused.report.find("\"paused\": true"), std::string::npos) << paused.report;
    const GameRun standing = runGame(still, "--stage 0 --frames 160");
    const GameRun walking = runGame(walked, "--stage 0 --frames 160" + script);
    ASSERT_EQ(standing.exitCode, 0) << standing.output;
    ASSERT_EQ(walking.exitCode, 0) << walking.output;
    const auto [x0, y0] = position(standing.report);
    const auto [x1, y1] = position(walking.report);
    EXPECT_GT(x1 - x0, 2.0) << walking.report;
    EXPECT_GT(y1 - y0, 2.0) << walking.report;
    // Resumed: nothing is left paused or over.
    EXPECT_NE(walking.report.find("\"paused\": false"), std::string::npos) << walking.report;
    EXPECT_NE(walking.report.find("\"gameOver\": false"), std::string::npos);
    EXPECT_NE(walking.report.find("\"outcome\": \"playing\""), std::string::npos);
}
