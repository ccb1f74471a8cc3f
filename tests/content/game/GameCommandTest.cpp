// The real executable, started as a person or a script would start it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/creature/SampleCreature.hpp"
#include "content/game/StarterCreature.hpp"
#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "record/Progress.hpp"

namespace {

namespace fs = std::filesystem;

fs::path commandScratch() {
    const fs::path dir = fs::temp_directory_path() / "hatchling-game-command-test" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct CommandRun {
    int exitCode = -1;
    std::string report;
    std::string output;
};

// hatchling --headless with a data folder of its own and a report; args follow.
CommandRun hatchling(const fs::path& dir, const std::string& args) {
    const fs::path report = dir / "report.json";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                std::string(HATCHLING_BIN_DIR) + "/hatchling --headless " +
                                "--data-dir " + (dir / "data").string() + " --report " +
                                report.string() + " " + args + " 2>&1";
    CommandRun run;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return run;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p))
        run.output.append(buf, n);
    const int status = ::pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    run.report = text.str();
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
    eng::AppConfig config = content::gameConfig();
    config.dataDir = (dir / "data").string();
    {
        content::GameServices services(config, true);
        Progress::id = 0;
        content::ensureStarterCreature();
        Progress::improvementInfos = content::sampleCreatureRecord().improvementInfos;
        Progress::abilities.clear();
        for (const std::string& name : names)
            Progress::abilities.emplace_back(name, 0);
        Progress::SaveImprovements();
        Progress::SaveAbilities();
    }
    Progress::Clear();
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
    const fs::path dir = commandScratch();
    const std::vector<std::string> names{"Sonar", "Shooting", "Jumping", "Claw"};
    saveCreatureWithAbilities(dir, names);
    const CommandRun run = hatchling(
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

TEST(GameCommand, AutoplayWinsAndEndsTheRunWhenTheStageEnds) {
    const fs::path dir = commandScratch();
    const CommandRun run = hatchling(dir, "--autoplay --seed 4 --frames 6000 --map " +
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
    const fs::path dir = commandScratch();
    const fs::path still = dir / "still";
    const fs::path walked = dir / "walked";
    fs::create_directories(still);
    fs::create_directories(walked);
    const fs::path pausedDir = dir / "paused";
    fs::create_directories(pausedDir);
    const std::string script =
        " --input-script " + std::string(HATCHLING_TEST_DATA) + "/pause-resume-walk.txt";
    const CommandRun paused = hatchling(pausedDir, "--stage 0 --frames 45" + script);
    ASSERT_EQ(paused.exitCode, 0) << paused.output;
    EXPECT_NE(paused.report.find("\"paused\": true"), std::string::npos) << paused.report;
    const CommandRun standing = hatchling(still, "--stage 0 --frames 160");
    const CommandRun walking = hatchling(walked, "--stage 0 --frames 160" + script);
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
