/*
 * Builds the run's report from stages set up in known ways and searches its text for literal
 * fragments, so the spacing and line breaks of the dump matter too. One parameterised test covers
 * two ordinary stages; the others place enemies by hand, give a map that does not build, or report
 * on a world with no stage. ExpectEnemiesInShape serves both the ordinary stages and the
 * hand-placed enemies, because it measures the enemies section against the count that section
 * states, not against a fixed number.
 */
#include "tests/content/game/GameSceneFixture.hpp"

#include <cstdio>
#include <vector>

#include "play/enemy/CreatureController.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/food/Carrion.hpp"
#include "play/food/Plant.hpp"

using gametest::GameSceneTest;

// Each string in says must occur somewhere in the report. Neither order nor section is checked, so
// the two "indices" strings of one case are simply two separate searches.
struct ReportCase {
    int stage;
    std::vector<std::string> says;
};

// The enemies section: its count is the sum of the two kinds, and "each" holds one full entry
// per enemy, as do the kinds, sizes and chasing arrays.
void ExpectEnemiesInShape(const std::string& report) {
    const size_t at = report.find("\"enemies\": {\n    \"count\": ");
    ASSERT_NE(at, std::string::npos) << report;
    // The section ends at the first closing brace indented by exactly two spaces; the braces of
    // single enemies sit deeper and do not match.
    const size_t end = report.find("\n  }", at);
    const std::string section = report.substr(at, end - at);
    // The -1 values survive if sscanf reads nothing, and then the check for count >= 0 fails. An
    // empty population passes as 0 = 0 + 0.
    int count = -1, meat = -1, plant = -1;
    std::sscanf(section.c_str(),
                "\"enemies\": {\n    \"count\": %d,\n    \"meatEaters\": %d,\n    "
                "\"plantEaters\": %d",
                &count, &meat, &plant);
    EXPECT_GE(count, 0) << section;
    EXPECT_EQ(count, meat + plant) << section;
    // Counts the hits by searching again one character past the last one. The closing quote in
    // each key keeps "kind" from also matching "kinds", and "size" from matching "sizes".
    const auto occurrences = [&](const std::string& key) {
        int n = 0;
        for (size_t p = section.find(key); p != std::string::npos; p = section.find(key, p + 1))
            ++n;
        return n;
    };
    for (const char* key : {"\"kind\": ", "\"size\": ", "\"position\": [",
                            "\"chases\": ", "\"canEatPlayer\": ", "\"playerCanEat\": "})
        EXPECT_EQ(occurrences(key), count) << key << " in\n" << section;
    // An empty list is written on one line as [], while a filled one breaks the line after its
    // bracket, so the text to look for depends on the count.
    EXPECT_NE(section.find(count ? "\"each\": [\n" : "\"each\": []"), std::string::npos) << section;
}

class StageReport : public GameSceneTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(StageReport, TellsTheStageAsItWasSetUp) {
    Start({.stage = GetParam().stage, .autoplay = false});
    frames(3);
    const std::string report = ReportText();
    for (const std::string& key : GetParam().says)
        EXPECT_NE(report.find(key), std::string::npos) << key << " in\n" << report;
    // Searches for a zero count and expects not to find it: both stages must have plants.
    EXPECT_EQ(report.find("\"plants\": 0,"), std::string::npos) << report;
    ExpectEnemiesInShape(report);
    EXPECT_NE(report.find("\"autoplay\": null"), std::string::npos) << report;
}

// Stages count from 0 but the banner counts from 1, so stage 79 reads "Stage 80". The stage number
// also names each test.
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

// Each enemy as the report tells it: who chases whom (by its place in the list), and which
// creature can eat the player and which the player can eat.
TEST_F(GameSceneTest, TheReportTellsWhoChasesWhom) {
    Start({.mapText = gametest::meadowMap(), .autoplay = false});
    frames(3);
    auto* population = world().findObjectOfType<CreatureController>();
    // The null check comes first, and the sizes guarantee that meatEnemies[3] and plantEnemies[0],
    // used below, exist.
    ASSERT_TRUE(population && population->meatEnemies.size() == 4u &&
                population->plantEnemies.size() == 2u);
    population->newCreation = 1e9f;
    // Emptied so that the report's numbering starts with the enemies placed here: big is 0, small
    // is 1 and grazer is 2. No frame is run after this, so the scene does not advance between the
    // set-up and the report.
    CreatureController::Shared::get().meatEaters.clear();
    CreatureController::Shared::get().plantEaters.clear();
    player().meatEater = true;
    const int level = player().GetSize();
    // Makes a copy of the template, overrides its diet, size and position, and adds it to the
    // shared list for that diet. The order of the calls is therefore the order within each list,
    // and the report puts the meat eaters first.
    const auto place = [&](eng::SceneObject& t, bool meat, int size, glm::vec3 offset) {
        Enemy* e = eng::instantiate(t).getComponentInChildren<Enemy>();
        e->meatEater = meat;
        e->pertitentSize = size;
        e->SetPosition(player().GetPosition() + offset);
        (meat ? CreatureController::Shared::get().meatEaters
              : CreatureController::Shared::get().plantEaters)
            .push_back(eng::Ref<Enemy>(e));
        return e;
    };
    Enemy* big = place(*population->meatEnemies[3], true, level + 2, {-6, 0, 0});
    Enemy* small = place(*population->meatEnemies[0], true, level - 2, {6, 0, 0});
    Enemy* grazer = place(*population->plantEnemies[0], false, level, {0, 6, 0});
    // Targets are things to eat, not creatures, so a chase is set through the victim's carrion.
    // The report must trace it back to its owner: the player's carrion reads "player", and the
    // grazer's reads "enemy 2", its place counted from 0.
    big->target = player().carrion.get();
    small->target = grazer->carrion.get();
    grazer->target = world().findObjectOfType<Plant>();
    const std::string report = ReportText();
    ExpectEnemiesInShape(report);
    EXPECT_NE(report.find("\"kinds\": [\"meat\", \"meat\", \"plant\"]"), std::string::npos)
        << report;
    EXPECT_NE(report.find("\"chasing\": [\"player\", \"enemy 2\", \"plant\"]"), std::string::npos)
        << report;
    // In the list's order: the big one may eat the player, the small one and the grazer (a
    // level under and the same level) are the player's to eat only when smaller.
    const auto entry = [&](int i) {
        size_t at = report.find("\"each\": [");
        // Steps from one "kind" to the next, starting at "each"; for i = 2 it searches three times
        // and stops at the third enemy.
        for (int k = 0; k <= i; ++k)
            at = report.find("\"kind\": ", at + 1);
        std::string e = report.substr(at, report.find('}', at) - at);
        // With spaces and line breaks gone, neighbouring fields can be matched as one string
        // whatever the layout.
        std::erase_if(e, [](char ch) { return ch == ' ' || ch == '\n'; });
        return e;
    };
    EXPECT_NE(entry(0).find("\"canEatPlayer\":true,\"playerCanEat\":false"), std::string::npos)
        << entry(0);
    EXPECT_NE(entry(1).find("\"canEatPlayer\":false,\"playerCanEat\":true"), std::string::npos)
        << entry(1);
    EXPECT_NE(entry(2).find("\"canEatPlayer\":false,\"playerCanEat\":false"), std::string::npos)
        << entry(2);
    EXPECT_NE(entry(0).find("\"size\":" + std::to_string(level + 2)), std::string::npos)
        << entry(0);
    // Only the grazer loses its target, so the first two names must stay as they were while the
    // third becomes "nothing".
    grazer->target.reset();
    EXPECT_NE(ReportText().find("\"chasing\": [\"player\", \"enemy 2\", \"nothing\"]"),
              std::string::npos);
    // Leaves no references to this test's enemies in the shared lists.
    CreatureController::Shared::get().meatEaters.clear();
    CreatureController::Shared::get().plantEaters.clear();
}

TEST_F(GameSceneTest, AMapThatDoesNotBuildIsInTheReport) {
    Start({.mapText = std::string("8\t8\n16\n"), .autoplay = true});
    frames(40);
    const std::string report = ReportText();
    EXPECT_NE(report.find("\"mapError\": \"map text line 2"), std::string::npos) << report;
    // The autoplay has nothing to walk on and does no harm.
    EXPECT_NE(report.find("\"outcome\": \"running\""), std::string::npos) << report;
}

// Uses a bare world without the fixture. The sections must still be present with the value null,
// not be left out.
TEST(StageReportOutsideAStage, IsNull) {
    eng::World world;
    const std::string report = diagnostics::Report().build(world).dump();
    for (const char* key : {"\"stage\": null", "\"enemies\": null", "\"autoplay\": null"})
        EXPECT_NE(report.find(key), std::string::npos) << key << " in\n" << report;
}
