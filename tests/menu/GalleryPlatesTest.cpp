// The gallery's name plates and camera in the real menu scene: a plate over every creature with
// its name and the stage its record has reached, inside the screen and clear of one another at
// every screen shape; the whole floor and the egg in view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../record/RecordFixture.hpp"
#include "content/creature/SampleCreature.hpp"
#include "content/menu/GalleryPlates.hpp"
#include "content/menu/MenuScene.hpp"
#include "core/Scene.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "menu/MainMenu.hpp"
#include "play/creature/Creature.hpp"
#include "tests/support/UiLayout.hpp"

namespace {

// The parameter is the screen size in pixels. The runner is a pointer because its config needs
// that size, so start() has to be called before anything that uses the world.
struct GalleryPlatesTest : RecordFixture, ::testing::WithParamInterface<glm::ivec2> {
    std::unique_ptr<eng::HeadlessRunner> runner;

    MainMenu& start(const std::vector<int>& missions) {
        // Slot i gets missions[i]. Progress is one shared record, so each turn sets its id first
        // and then saves the whole record under that slot.
        for (size_t slot = 0; slot < missions.size(); ++slot) {
            Progress::get().id = static_cast<int>(slot);
            const CreatureLoader::Record r = content::sampleCreatureRecord();
            Progress::get().bodyShape = r.bodyShape;
            Progress::get().improvementInfos = r.improvementInfos;
            Progress::get().mission = missions[slot];
            Progress::get().Save(content::sampleCreatureColors(), 0);
        }
        EXPECT_TRUE(store->setInt("Control", 1).ok());  // no first-run steering question
        eng::AppConfig config;
        config.width = GetParam().x;
        config.height = GetParam().y;
        runner = std::make_unique<eng::HeadlessRunner>(eng::HeadlessRunner::everySystem, config);
        runner->world().system<eng::Input>()->setScreenSize(GetParam().x, GetParam().y);
        // Seeded before the scene loads, so whatever the scene draws from this generator is the
        // same in each run.
        runner->world().random().seed(3);
        content::registerMenuScene(runner->world(), {});
        runner->world().loadSceneNow(static_cast<int>(SceneName::Menu));
        runner->frames(2);
        return *runner->world().findObjectOfType<MainMenu>();
    }
    content::GalleryPlates& plates() {
        return *runner->world().findObjectOfType<content::GalleryPlates>();
    }
    glm::vec2 screen() const { return glm::vec2(GetParam()); }

    // Every shown plate, with its texts, is inside the screen, and no two plates overlap.
    void expectPlatesClear(const std::string& where) {
        // Each plate is compared with those seen before it, which covers every pair once: four
        // shown plates make six comparisons. Hidden plates take no room and are skipped.
        std::vector<uilayout::Rect> seen;
        for (const auto& p : plates().plates()) {
            if (!p.object || !p.object->activeInHierarchy()) continue;
            const uilayout::Rect r = uilayout::onScreen(*p.object, screen());
            EXPECT_TRUE(uilayout::inside(r, {0, 0, screen().x, screen().y}))
                << where << " " << p.name->text;
            for (const uilayout::Rect& other : seen)
                EXPECT_FALSE(uilayout::overlap(r, other)) << where << " " << p.name->text;
            seen.push_back(r);
        }
    }
};

TEST_P(GalleryPlatesTest, EveryCreatureWearsItsNameAndStageClearOfTheOthers) {
    // Missions count from 0 and the plates from 1: 0 reads as Stage 1, 4 as Stage 5 and 79 as
    // Stage 80, the last one.
    MainMenu& m = start({0, 4, 79, 200});
    runner->frames(30);
    std::vector<std::string> names, stages;
    for (const auto& p : plates().plates()) {
        names.push_back(p.name->text);
        stages.push_back(p.stage->text);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Creature 1", "Creature 2", "Creature 3", "Creature 4"}));
    // A stage beyond the last (a damaged record) reads as the last.
    EXPECT_EQ(stages, (std::vector<std::string>{"Stage 1", "Stage 5", "Stage 80", "Stage 80"}));
    expectPlatesClear("walking");

    // All four on one spot: the plates stack instead of covering one another.
    for (const MainMenu::Shown& s : m.creatureId)
        if (auto* creature = s.creature->getComponent<Creature>())
            creature->SetPosition({-1, 2, 0});
    // A single frame gives the creatures almost no time to walk apart, so the plates themselves
    // have to make the room.
    runner->frames(1);
    expectPlatesClear("crowded");
}

TEST_P(GalleryPlatesTest, TheFloorAndTheEggAreInViewAndCreaturesReadLarger) {
    start({0});
    eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    // Viewport coordinates run from 0 to 1 across the screen. The z test is needed because a point
    // behind the camera can also project into that range.
    const auto inView = [&](glm::vec3 p) {
        const glm::vec3 v = cam->worldToViewportPoint(p);
        return v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
    };
    // The floor is a flat rectangle, so when its four corners are in view, everything between them
    // is too.
    for (const glm::vec3 corner : {glm::vec3(MainMenu::spotMinX, MainMenu::spotMinY, 0),
                                   glm::vec3(MainMenu::spotMaxX, MainMenu::spotMinY, 0),
                                   glm::vec3(MainMenu::spotMinX, MainMenu::spotMaxY, 0),
                                   glm::vec3(MainMenu::spotMaxX, MainMenu::spotMaxY, 0)})
        EXPECT_TRUE(inView(corner)) << corner.x << " " << corner.y;
    eng::SceneObject* egg = runner->world().find("Jajo");
    ASSERT_NE(egg, nullptr);
    for (eng::Renderer* r : egg->getComponentsInChildren<eng::Renderer>()) {
        // Only the centre of each part's bounds is tested, so an edge of the egg may reach past
        // the screen without failing here.
        const eng::Bounds b = r->worldBounds();
        EXPECT_TRUE(inView(b.center())) << r->object().name();
    }
}

TEST_P(GalleryPlatesTest, ARemovalRenamesTheCreaturesAfterIt) {
    MainMenu& m = start({2, 6, 9});
    runner->frames(2);
    // RemoveCreature acts on the chosen node, so it is set first; here the removal is called
    // directly, without the camera flight.
    m.choosen = &m.creatureId.front().collider->node();
    m.RemoveCreature();
    runner->frames(2);
    std::vector<std::string> shown;
    // The list may still hold the removed creature's plate, so only plates that are shown count.
    for (const auto& p : plates().plates())
        if (p.object && p.object->activeInHierarchy())
            shown.push_back(p.name->text + ", " + p.stage->text);
    // Missions 6 and 9 are left. Each keeps its own stage, 7 and 10, while its number moves down
    // by one with its slot.
    EXPECT_EQ(shown, (std::vector<std::string>{"Creature 1, Stage 7", "Creature 2, Stage 10"}));
}

// The shapes run from 4:3 through 16:9 to a very wide 64:27, since the view and the room for
// plates change with the shape.
INSTANTIATE_TEST_SUITE_P(Screens, GalleryPlatesTest,
                         ::testing::Values(glm::ivec2(800, 600), glm::ivec2(1280, 720),
                                           glm::ivec2(2560, 1080)));

}  // namespace
