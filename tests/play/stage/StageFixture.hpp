/*
 * Gives the stage tests a complete small scene to play in. The constructor prepares what outlasts
 * a scene: systems, record store, network answer and templates. Build() then creates the objects,
 * wires them together, wakes the setup and runs one frame. A test therefore changes the lists, map
 * texts, stored options or the online flag before Build(), and uses the object pointers after it.
 * Time moves on only through frames, whether a test runs them itself or through Press() or
 * FramesUntil().
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Info.hpp"
#include "core/Library.hpp"
#include "core/SceneReset.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/RewardedVideo.hpp"
#include "engine/render/Camera.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "map/Map.hpp"
#include "map/MapCreator.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/stage/CameraController.hpp"
#include "play/stage/Connection.hpp"
#include "play/stage/Controller.hpp"
#include "play/stage/Initializer.hpp"
#include "play/stage/Plug.hpp"
#include "play/stage/UI.hpp"
#include "record/Progress.hpp"
#include "tests/play/CreatureFixture.hpp"
#include "tests/support/InputSteps.hpp"
#include "tests/support/Session.hpp"

// The video service outlives the world (its system and the wrapper's destruction reach it), so
// it sits in a base constructed before the creature fixture's runner.
struct StageVideo {
    // Read at each question by both the video and Connection, so a test can cut the network in the
    // middle of a load.
    bool online = true;
    eng::RewardedVideo video{[this] { return online; }, {0.1, 0.5, false}};
};

// A Game scene made of stand-ins: a tiny map of 2 × 2 cells (start cell (1, 0)) for every
// stage, 43 meat-eating and 21 plant-eating templates, the end-of-stage window with its text and
// "Revive" button, the pause menu and icon, the loading text, the HUD bars, a 2-second banner
// and a canvas with three children. The record lives in an in-memory store.
class StageTest : public StageVideo, public CreatureTest {
protected:
    // The start cell, then the size, then one ground line for each of the 2 × 2 = 4 cells.
    static constexpr const char* tinyMap = "1\t0\n2\t2\n0\n0\n0\n0\n";

    // UseStore comes before Clear, so that the in-memory record is the one cleared.
    StageTest() {
        input = static_cast<eng::Input*>(&world().addSystem(std::make_unique<eng::Input>()));
        world().addSystem(std::make_unique<eng::RewardedVideoSystem>(video));
        store = eng::KeyValueStore::openInMemory();
        Progress::get().UseStore(store.get());
        Progress::get().Clear();
        Connection::get().reachable = [this] { return online; };
        Plug::Shared::get().settings = {"test-app", "test-unit"};
        land = MakeLand();
        // The last stage, 79, takes meat 39 to 42 and plants 19 and 20, so 43 and 21 are just
        // enough.
        for (int i = 0; i < 43; ++i)
            meat.push_back(&Template("meat" + std::to_string(i)));
        for (int i = 0; i < 21; ++i)
            plant.push_back(&Template("plant" + std::to_string(i)));
    }
    // A destructor's body runs before members and bases go, so the store, the world and the video
    // still exist during this reset.
    ~StageTest() override { hatchling::test::resetSession(); }

    // Builds the scene for the stored stage and wakes its setup; one frame runs the starts.
    void Build(int mission, float aspect = 16.0f / 9.0f) {
        // Set first, because StageOfRecord() reads it further down. A second Build() adds another
        // scene to the same world and points the members at the new objects.
        Progress::get().mission = mission;
        eng::SceneObject& cameraObject = world().create("Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.node().setPosition({0, 0, -30});
        camera = &cameraObject.addComponent<eng::Camera>();
        camera->setAspect(aspect);
        cameraController = &cameraObject.addComponent<CameraController>();

        eng::SceneObject& flow = world().create("Controller");
        controller = &flow.addComponent<Controller>();
        window = &world().create("GameOver");
        // The controller is handed the window alone, not its text or button, so keep the names and
        // the nesting: Message directly below the window, Revive below Buttons.
        eng::SceneObject& message = world().create("Message", &window->node());
        windowText = &message.addComponent<eng::ui::Text>();
        eng::SceneObject& buttons = world().create("Buttons", &window->node());
        revive = &world().create("Revive", &buttons.node());
        window->setActive(false);
        menu = &world().create("Menu");
        menu->setActive(false);
        pauseIcon = &world().create("PauseIcon");
        loading = &world().create("Loading");
        loading->setActive(false);
        eng::SceneObject& sound = world().createTemplate("EnemySound");
        controller->enemySound = &sound;
        controller->gameOver = window;
        controller->menu = menu;
        controller->pauseIcon = pauseIcon;
        controller->loadingText = loading;

        eng::SceneObject& hud = world().create("HUD");
        ui = &hud.addComponent<UI>();
        // Each bar has its own 400 × 40 rectangle, the size that the setup is expected to record
        // as deltaSize.
        for (UI::Bar* bar : {&ui->dnaBar, &ui->healthBar, &ui->staminaBar}) {
            eng::SceneObject& b = world().create("Bar", &hud.node());
            bar->rectTransform = &b.addComponent<eng::ui::RectTransform>(glm::vec2(400, 40));
            bar->image = &b.addComponent<eng::ui::Image>();
        }

        player = &makeCreature<Player>();
        population = &world().create("Enemies").addComponent<CreatureController>();
        // The links between player and ui are left out here on purpose of the tests: the setup
        // makes them, and a test checks both.
        player->creatureController = population;
        player->cameraController = cameraController;

        eng::SceneObject& mapRoot = world().create("Map");
        mapCreator = &world().create("MapCreator").addComponent<MapCreator>();
        // The same land stands at all five places, so whichever landId a stage selects, the pieces
        // are the same.
        for (int i = 0; i < 5; ++i)
            mapCreator->lands.push_back(land);
        mapCreator->map = &mapRoot.node();

        banner = &world().create("Banner");
        bannerAnimation = &banner->addComponent<eng::Animation>();
        bannerAnimation->addClip(
            std::make_shared<eng::AnimationClip>("show", eng::WrapMode::Once, 2.0f));
        bannerText = &world().create("BannerText", &banner->node()).addComponent<eng::ui::Text>();

        canvas = &world().create("Canvas").node();
        // One child above the middle, one below and one on it, as the canvas fix treats the three
        // differently. The z of 3 shows whether depth is kept.
        for (glm::vec3 p : {glm::vec3(100, 540, 3), glm::vec3(-50, -270, 0), glm::vec3(7, 0, 0)})
            world().create("Panel", canvas).node().setLocalPosition(p);

        eng::SceneObject& stage = world().create("Stage");
        // Inactive while the fields are filled in. An Initializer added to an active object would
        // wake before it had its controller, maps and lists.
        stage.setActive(false);
        init = &stage.addComponent<Initializer>();
        init->controller = controller;
        init->stage = Initializer::StageOfRecord();
        init->mapCreator = mapCreator;
        init->player = player;
        init->ui = ui;
        init->meatEnemies = meat;
        init->plantEnemies = plant;
        init->textMaps = textMaps;
        init->stageInfoAnimation = bannerAnimation;
        init->stageInfoText = bannerText;
        init->canvas = canvas;
        // The setup wakes here, so everything it needs has to be assigned above this line.
        stage.setActive(true);

        // Created after the setup has woken, but before the frame that runs the starts.
        plugObject = &world().create("Plug");
        plug = &plugObject->addComponent<Plug>();
        frames(1);
    }

    // InputSteps gets frames() as its means of letting time pass, so the key goes through the
    // normal update and frames go by during a press.
    void Press(eng::Key key) {
        hatchling::test::InputSteps(*input, [this](int n) { frames(n); }).press(key);
    }

    // Frames (real time runs on while the time scale is 0) until done says so, at most 5 s.
    template <class Done>
    bool FramesUntil(Done done) {
        // 150 frames in 5 s are 30 a second. The condition is asked before each frame, so one that
        // already holds costs no time.
        for (int i = 0; i < 150; ++i) {
            if (done()) return true;
            frames(1);
        }
        // Asked once more, since the last frame may have made it true.
        return done();
    }

    float TimeScale() { return world().time().timeScale; }

    // A size of 7 is outside the -1 to 2 that the setup gives, so a template it passed over stands
    // out.
    eng::SceneObject& Template(const std::string& name) {
        eng::SceneObject& t = world().createTemplate(name);
        t.addComponent<Creature>().startSize = 7;
        return t;
    }

    // Every ground piece, food and decoration a plain template.
    Land MakeLand() {
        Land l;
        l.Name = "Stand-in";
        for (int i = 0; i < groundPieceCount; ++i)
            l.grounds.push_back(&world().createTemplate("ground"));
        l.mountain = &world().createTemplate("mountain");
        l.food.push_back(&world().createTemplate("bush"));
        l.environment.push_back(&world().createTemplate("rock"));
        // The order matters: a test compares the grower's second mushroom with the second entry
        // here.
        for (const char* n : {"mushroomA", "mushroomB"})
            l.interactiveObjects.push_back(&world().createTemplate(n));
        return l;
    }

    // Owned here, while Progress gets a bare pointer, so the store has to stay alive as long as
    // the record is used.
    std::unique_ptr<eng::KeyValueStore> store;
    // Owned by the world; this is only a way to reach it.
    eng::Input* input = nullptr;
    Land land;
    // Handed to the setup in each Build(), as are the map texts, so changes made afterwards wait
    // for the next one.
    std::vector<eng::Ref<eng::SceneObject>> meat, plant;
    // One text for each stage from 0 to 79.
    std::vector<std::string> textMaps = std::vector<std::string>(80, tinyMap);

    // The pointers from here on are null until Build() and own nothing. An object can go before
    // the test ends, as the banner does after its clip, so hold a Ref to ask whether it still
    // exists.
    eng::Camera* camera = nullptr;
    CameraController* cameraController = nullptr;
    Controller* controller = nullptr;
    eng::SceneObject *window = nullptr, *revive = nullptr, *menu = nullptr;
    eng::SceneObject *pauseIcon = nullptr, *loading = nullptr, *banner = nullptr;
    eng::SceneObject* plugObject = nullptr;
    eng::ui::Text *windowText = nullptr, *bannerText = nullptr;
    eng::Animation* bannerAnimation = nullptr;
    UI* ui = nullptr;
    Player* player = nullptr;
    CreatureController* population = nullptr;
    MapCreator* mapCreator = nullptr;
    eng::Node* canvas = nullptr;
    Initializer* init = nullptr;
    Plug* plug = nullptr;
};
