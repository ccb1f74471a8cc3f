/*
 * Checks what the setup makes of a stage number: the land, the enemy templates and their sizes,
 * the difficulty values, the banner, the player's place and the layout of the canvas. Each test
 * adjusts the fixture's inputs, calls Build() and reads the results from the scene and from shared
 * objects such as Info and Library. Some tests call Build() repeatedly in one world, so later
 * results have to replace those of the scene before. Broken map texts and short lists are
 * included, and the setup has to get through them.
 */
#include "core/Music.hpp"
#include "core/Templates.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "play/food/MushroomController.hpp"
#include "tests/play/stage/StageFixture.hpp"

namespace {

// Needs a template that exists and has a Creature, as nothing is checked here.
int StartSize(const eng::Ref<eng::SceneObject>& t) {
    return t->getComponent<Creature>()->startSize;
}

}  // namespace

TEST_F(StageTest, SetupFollowsTheStage) {
    struct Case {
        // The first meat-eater is the stage halved and the first plant-eater the stage divided by
        // four, both rounded down: stage 5 starts at 2 and 1, stage 79 at 39 and 19.
        int mission, stage, land, firstMeat, firstPlant;
        int plantSizes[2];
        float weakPlant, boost;
        int abilityLevel;
        const char* banner;
    } cases[] = {
        {0, 0, 2, 0, 0, {0, 2}, 0.75f, 0, 0, "Stage 1"},
        {2, 2, 2, 1, 0, {-1, 1}, 0.25f, 0, 0, "Stage 3"},
        {5, 5, 2, 2, 1, {0, 2}, 0.75f, 0, 0, "Stage 6"},
        {79, 79, 1, 39, 19, {-1, 1}, 0.25f, 0.24375f, 5, "Stage 80"},
        // A damaged record's stage is kept within the game's stages.
        {85, 79, 1, 39, 19, {-1, 1}, 0.25f, 0.24375f, 5, "Stage 80"},
        {-3, 0, 2, 0, 0, {0, 2}, 0.75f, 0, 0, "Stage 1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mission);
        Build(k.mission);
        // The record itself is corrected, not just the stage in use: 85 becomes 79 and -3 becomes
        // 0.
        EXPECT_EQ(Progress::get().mission, k.stage);
        EXPECT_EQ(MapCreator::Shared::get().landId, k.land);
        EXPECT_FALSE(init->mapError);
        ASSERT_EQ(population->meatEnemies.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(population->meatEnemies[size_t(i)].get(),
                      meat[size_t(k.firstMeat + i)].get());
            // Sizes run from -1 to 2 by place in the group, and are written into templates that
            // the cases share. The template meat2 is third at stage 0 and gets 1, then second at
            // stage 2 and gets 0.
            EXPECT_EQ(StartSize(population->meatEnemies[size_t(i)]), i - 1);
        }
        ASSERT_EQ(population->plantEnemies.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(population->plantEnemies[size_t(i)].get(),
                      plant[size_t(k.firstPlant + i)].get());
            EXPECT_EQ(StartSize(population->plantEnemies[size_t(i)]), k.plantSizes[i]);
        }
        EXPECT_FLOAT_EQ(CreatureController::Shared::get().probabilityOfWeakPlantEater, k.weakPlant);
        EXPECT_FLOAT_EQ(Info::get().enemyBoost, k.boost);
        EXPECT_EQ(Info::get().enemyAbilityLevel, k.abilityLevel);
        EXPECT_EQ(bannerText->text, k.banner);
    }
}

TEST_F(StageTest, SetupRegistersDressesAndPlacesThePlayer) {
    Build(0);
    EXPECT_EQ(Library::get().controller.get(), controller);
    EXPECT_EQ(Library::get().player.get(), player);
    EXPECT_EQ(Library::get().ui.get(), ui);
    EXPECT_EQ(Info::get().canvas.get(), canvas);
    // An ASSERT, because the next line reads through it.
    ASSERT_TRUE(Info::get().emptyTransform);
    EXPECT_EQ(Info::get().emptyTransform->object().name(), "Empty");
    EXPECT_EQ(player->ui.get(), ui);
    EXPECT_EQ(ui->player.get(), player);
    // Taken from the rectangle that the fixture gave the bar.
    EXPECT_EQ(ui->healthBar.deltaSize, glm::vec2(400, 40));
    EXPECT_FLOAT_EQ(ui->dnaBar.image->fillAmount, 0);
    // The start cell (1, 0) has its centre at (2, 0).
    EXPECT_FLOAT_EQ(player->GetPosition().x, 2);
    EXPECT_FLOAT_EQ(player->GetPosition().y, 0);
    EXPECT_EQ(Map::get().width, 2);
    EXPECT_EQ(Map::get().height, 2);
    // A new installation steers with scheme 1.
    EXPECT_EQ(Info::get().controlType, 1);
}

TEST_F(StageTest, TheControlSchemeComesFromTheStoredOptions) {
    // Stored before Build(), as the setup reads it. The expected 0 differs from the 1 of a new
    // installation, so the default cannot pass for the stored choice.
    ASSERT_TRUE(store->setString("Options", "01").ok());
    Build(0);
    EXPECT_EQ(Info::get().controlType, 0);
}

TEST_F(StageTest, TheBannerGoesAfterItsClip) {
    Build(0);
    eng::Ref<eng::SceneObject> shown(banner);
    EXPECT_TRUE(bannerAnimation->state("show")->isPlaying());
    // The clip lasts 2 s and Build() has already run one frame, so the banner is still there after
    // 1.9 s and gone 0.2 s later.
    runner.seconds(1.9);
    EXPECT_TRUE(shown);
    runner.seconds(0.2);
    EXPECT_FALSE(shown);
}

TEST_F(StageTest, AMissingOrBrokenMapTextIsReportedNotBuilt) {
    // Leaves texts for stages 0 to 2, so stage 5 has none. The reason counts from 0, while the
    // banner would call the same stage "Stage 6".
    textMaps.resize(3);
    Build(5);
    ASSERT_TRUE(init->mapError);
    EXPECT_NE(init->mapError->reason.find("stage 5"), std::string::npos);

    textMaps.assign(80, "1\t0\n2\t2\n0\n0\n");  // two ground lines short
    Build(0);
    ASSERT_TRUE(init->mapError);
    // A text that exists but breaks off is reported with the line where reading failed.
    EXPECT_GT(init->mapError->line, 0);
    // The rest of the setup still ran.
    EXPECT_EQ(bannerText->text, "Stage 1");
    EXPECT_EQ(population->meatEnemies.size(), 4u);
}

TEST_F(StageTest, TheBuiltLandGivesTheGrowerItsMushroomsAndStartsTheSong) {
    world().addSystem(std::make_unique<eng::Audio>());
    eng::SceneObject& o = world().create("Music");
    // Inactive until the source and the song are set, so that Music wakes with both in place.
    o.setActive(false);
    auto& source = o.addComponent<eng::AudioSource>();
    auto& music = o.addComponent<Music>();
    music.audioSource = &source;
    // 8000 samples at 8000 a second are one second of silence, long enough to be still playing
    // after the single frame of Build().
    music.musics = {eng::AudioClip::fromFloat("song", std::vector<float>(8000, 0.0f), 1, 8000)};
    music.active = true;
    o.setActive(true);
    // The list is shared, so it is emptied to make sure that what is found later came from this
    // test's land.
    Templates::get().mushrooms.clear();

    // A map text that cannot be built leaves both alone.
    textMaps.assign(80, "1\t0\n2\t2\n0\n0\n");
    Build(0);
    ASSERT_TRUE(init->mapError);
    EXPECT_TRUE(Templates::get().mushrooms.empty());
    EXPECT_FALSE(source.isPlaying());

    // The same world with a text that can be built, so the mushrooms and the song have to come
    // from this second Build().
    textMaps.assign(80, tinyMap);
    Build(0);
    ASSERT_FALSE(init->mapError);
    ASSERT_EQ(Templates::get().mushrooms.size(), 2u);
    EXPECT_EQ(Templates::get().mushrooms[1].get(), land.interactiveObjects[1].get());
    ASSERT_NE(source.clip, nullptr);
    EXPECT_EQ(source.clip->name(), "song");
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(StageTest, ShortTemplateListsGiveTheirLastEntries) {
    meat.resize(10);
    plant.resize(1);
    Build(40);  // wants meat 20 to 23 and plant 10 and 11
    ASSERT_EQ(population->meatEnemies.size(), 4u);
    // With 10 templates the group of four moves back to start at 10 - 4 = 6, and meat 9 is its
    // last, with size 2.
    EXPECT_EQ(population->meatEnemies[0].get(), meat[6].get());
    EXPECT_EQ(StartSize(meat[9]), 2);
    // A list shorter than the group gives what it has: one plant-eater instead of two.
    ASSERT_EQ(population->plantEnemies.size(), 1u);
    EXPECT_EQ(population->plantEnemies[0].get(), plant[0].get());
}

TEST_F(StageTest, TheCanvasFixLeavesA16To9ScreenAlone) {
    Build(0);
    // Compared exactly, so even a shift the size of a rounding error would fail.
    EXPECT_EQ(canvas->child(0)->localPosition(), glm::vec3(100, 540, 3));
    EXPECT_EQ(canvas->child(1)->localPosition(), glm::vec3(-50, -270, 0));
    EXPECT_EQ(canvas->child(2)->localPosition(), glm::vec3(7, 0, 0));
}

TEST_F(StageTest, TheCanvasFixSpreadsChildrenAlongYOnA4To3Screen) {
    Build(0, 4.0f / 3.0f);
    // The first child rises by the whole offset, from 540 to about 690.65, and the second sinks by
    // half of it, from -270 to about -345.33. The child at y 0 stays, and x and z are not touched.
    const float offset = (1.777778f - 4.0f / 3.0f) * 338.9621f;  // about 150.65
    EXPECT_NEAR(canvas->child(0)->localPosition().y, 540 + offset, 1e-3);
    EXPECT_FLOAT_EQ(canvas->child(0)->localPosition().x, 100);
    EXPECT_FLOAT_EQ(canvas->child(0)->localPosition().z, 3);
    EXPECT_NEAR(canvas->child(1)->localPosition().y, -270 - offset / 2, 1e-3);
    EXPECT_EQ(canvas->child(2)->localPosition(), glm::vec3(7, 0, 0));
}
