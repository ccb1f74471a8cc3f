// The autoplay in the creature editor: it spends the points through the pointer by its shop
// strategy and finishes into the stage.
#include "tests/content/editor/EditorSceneFixture.hpp"

#include "content/game/GameScene.hpp"
#include "diagnostics/autoplay/Autoplay.hpp"

using editortest::EditorSceneTest;

namespace {

class EditorPilotTest : public EditorSceneTest {
protected:
    void StartPiloted(int points, std::vector<std::string> defeats,
                      const std::function<void()>& record = {}) {
        Start(1280, 720, [&] {
            Progress::get().points = points;
            if (record) record();
            content::registerGameScene(world(), {});
            diagnostics::AutoplayOptions options;
            options.defeats = std::move(defeats);
            autoplay = &diagnostics::addAutoplay(world(), std::move(options));
        });
    }
    // Frames until the Game scene is up, at most limit.
    int UntilTheStage(int limit) {
        int n = 0;
        while (world().activeScene() != content::gameSceneIndex && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    int Level(const std::string& name) const {
        if (Progress::get().passiveAbility.name == name)
            return Progress::get().passiveAbility.level;
        for (const auto& a : Progress::get().abilities)
            if (a.name == name) return a.level;
        return -1;
    }
    diagnostics::AutoplaySystem* autoplay = nullptr;
};

}  // namespace

// With 30 points after a poisoning: the table's rows in order, each through the editor's own
// prices, until the next one is too dear; then Finish stores the creature.
TEST_F(EditorPilotTest, SpendsThePointsRowByRowAndFinishes) {
    StartPiloted(30, {"poison"});
    ASSERT_LT(UntilTheStage(3000), 3000) << "the pilot never finished";
    const diagnostics::AutoplayStats& s = autoplay->stats();
    const std::vector<std::string> bought{"Antidote",        "Running",         "Antidote level 1",
                                          "Camouflage",      "Running level 1", "AirBomb",
                                          "AirBomb level 1", "AirBomb level 2"};
    EXPECT_EQ(s.shopBought, bought);
    EXPECT_TRUE(s.shopRefused.empty());
    EXPECT_EQ(s.shopPointsBefore, 30);
    // 4 + 4 + 5 + 3 + 3 + 4 + 2 + 4 = 29; the next row (3) waits.
    EXPECT_EQ(s.shopPointsAfter, 1);
    EXPECT_EQ(Progress::get().points, 1);
    EXPECT_EQ(Level("Antidote"), 1);
    EXPECT_EQ(Level("Running"), 1);
    EXPECT_EQ(Level("Camouflage"), 0);
    EXPECT_EQ(Level("AirBomb"), 2);
    // Stored by Finish, as the stage reads it.
    Progress::get().Load();
    EXPECT_EQ(Progress::get().points, 1);
    EXPECT_EQ(Progress::get().passiveAbility.name, "Antidote");
    ASSERT_EQ(Progress::get().abilities.size(), 3u);
}

// A body without legs cannot be finished: the pilot drags a pair of plain legs onto it first,
// and with no points leaves everything else alone.
TEST_F(EditorPilotTest, PlacesLegsOnABodyWithoutAndSpendsNothingItHasNot) {
    StartPiloted(0, {}, [] { Progress::get().improvementInfos.clear(); });
    ASSERT_LT(UntilTheStage(3000), 3000) << "the pilot never finished";
    EXPECT_EQ(autoplay->stats().shopBought, std::vector<std::string>{"Normal"});
    Progress::get().Load();
    ASSERT_EQ(Progress::get().improvementInfos.size(), 1u);
    EXPECT_EQ(Progress::get().improvementInfos[0].name, "Normal");
    EXPECT_TRUE(Progress::get().improvementInfos[0].copy) << "a leg and its mirror copy";
    EXPECT_TRUE(Progress::get().abilities.empty());
}
