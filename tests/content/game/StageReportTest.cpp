#include "tests/content/game/GameSceneFixture.hpp"

#include <vector>

using gametest::GameSceneTest;

struct ReportCase {
    int stage;
    std::vector<std::string> says;
};

class StageReport : public GameSceneTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(StageReport, TellsTheStageAsItWasSetUp) {
    Start({.stage = GetParam().stage, .autoplay = false});
    frames(3);
    const std::string report = ReportText();
    for (const std::string& key : GetParam().says)
        EXPECT_NE(report.find(key), std::string::npos) << key << " in\n" << report;
    EXPECT_EQ(report.find("\"plants\": 0,"), std::string::npos) << report;
    EXPECT_NE(report.find("\"enemies\": {\n    \"count\": 0"), std::string::npos) << report;
    EXPECT_NE(report.find("\"autoplay\": null"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, StageReport,
    ::testing::Values(
        ReportCase{0,
                   {"\"stage\": 0,", "\"land\": 2,", "\"DNA\": 0,", "\"banner\": \"Stage 1\"",
                    "\"gameOver\": false", "\"outcome\": \"playing\"", "\"windowShown\": false",
                    "\"indices\": [0, 1, 2, 3]", "\"startSizes\": [-1, 0, 1, 2]",
                    "\"indices\": [0, 1]", "\"startSizes\": [0, 2]",
                    "\"probabilityOfWeakPlantEater\": 0.75", "\"enemyBoost\": 0,",
                    "\"enemyAbilityLevel\": 0,", "\"controlType\": 1,", "\"mapError\": null"}},
        ReportCase{79,
                   {"\"stage\": 79,", "\"land\": 1,", "\"banner\": \"Stage 80\"",
                    "\"indices\": [39, 40, 41, 42]", "\"startSizes\": [-1, 0, 1, 2]",
                    "\"indices\": [19, 20]", "\"startSizes\": [-1, 1]",
                    "\"probabilityOfWeakPlantEater\": 0.25", "\"enemyBoost\": 0.24375",
                    "\"enemyAbilityLevel\": 5,", "\"mapError\": null"}}),
    [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

TEST_F(GameSceneTest, AMapThatDoesNotBuildIsInTheReport) {
    Start({.mapText = std::string("8\t8\n16\n"), .autoplay = true});
    frames(40);
    const std::string report = ReportText();
    EXPECT_NE(report.find("\"mapError\": \"map text line 2"), std::string::npos) << report;
    // The autoplay has nothing to walk on and does no harm.
    EXPECT_NE(report.find("\"outcome\": \"running\""), std::string::npos) << report;
}

TEST(StageReportOutsideAStage, IsNull) {
    eng::World world;
    const std::string report = content::Report().build(world).dump();
    for (const char* key : {"\"stage\": null", "\"enemies\": null", "\"autoplay\": null"})
        EXPECT_NE(report.find(key), std::string::npos) << key << " in\n" << report;
}
