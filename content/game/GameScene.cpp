/*
 * Assembles the Game scene each time the world loads it. The builder first creates the light,
 * camera, player, controller, HUD and map objects and hands them the pointers they need, then
 * reads the map text of the recorded stage. The Initializer is kept inactive until its fields are
 * filled, and switching it on sets the stage up. The backdrop and the error screen come after
 * that, since both depend on whether the map was built.
 */
#include "content/game/GameScene.hpp"

#include <algorithm>
#include <utility>

#include <spdlog/spdlog.h>
#include <glm/gtc/quaternion.hpp>

#include "content/controls/ControlsHud.hpp"
#include "content/creature/CreatureSkin.hpp"
#include "content/creature/CreatureTemplates.hpp"
#include "content/enemies/EnemyArea.hpp"
#include "content/enemies/EnemyRoster.hpp"
#include "content/game/GameHud.hpp"
#include "content/game/GameSounds.hpp"
#include "content/game/MapBackdrop.hpp"
#include "content/game/MapErrorScreen.hpp"
#include "content/game/SponsoredBreak.hpp"
#include "content/game/StageCues.hpp"
#include "content/game/StageMaps.hpp"
#include "content/lands/FoodCue.hpp"
#include "content/lands/LandCache.hpp"
#include "content/lands/MapWalls.hpp"
#include "content/music/MusicPlayer.hpp"
#include "content/physics/LayerTable.hpp"
#include "content/scene/SceneLight.hpp"
#include "content/settings/PauseFocus.hpp"
#include "content/ui/UiScale.hpp"
#include "core/Engine.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/physics2d/CapsuleCollider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "map/MapCreator.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/food/MushroomController.hpp"
#include "play/stage/CameraController.hpp"
#include "play/stage/Controller.hpp"
#include "play/stage/Initializer.hpp"
#include "play/stage/Plug.hpp"
#include "play/stage/UI.hpp"
#include "record/Progress.hpp"

namespace content {

namespace {

// The camera sits behind the body (south of it, as the camera's follow rule keeps it) and looks
// down at it, so creatures show their backs and a little of their sides.
constexpr float cameraHeight = 14.0f;

// Looks the template up by name before making one, so building the scene again in the same world
// does not register a second. playOnAwake makes each copy sound by itself as it comes to life,
// with no call to play it.
eng::SceneObject& enemySoundTemplate(eng::World& w) {
    if (eng::SceneObject* t = w.findTemplate("EnemySound")) return *t;
    eng::SceneObject& t = w.createTemplate("EnemySound");
    w.registerTemplate("EnemySound", t);
    auto& source = t.addComponent<eng::AudioSource>();
    source.clip = gameSounds().enemyEat;
    source.playOnAwake = true;
    return t;
}

eng::SceneObject& makeCamera(eng::World& w) {
    eng::SceneObject& cam = w.create("Main Camera");
    cam.setTag("MainCamera");
    // Position plus forward lands on the resting body: with beginningHeight at -0.8, (0, -9, -14)
    // + (0, 9, 13.2) = (0, 0, -0.8). The 9 units south stand in both vectors and must change
    // together; the height is shared through cameraHeight.
    cam.node().setPosition({0, -9, -cameraHeight});
    // Looking from 9 units south and cameraHeight up at a body resting at z -0.8.
    const glm::vec3 forward{0, 9, cameraHeight + Engine::beginningHeight};
    cam.node().setRotation(glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0, 1, 0)));
    auto& camera = cam.addComponent<eng::Camera>();
    camera.fieldOfView = 55;
    camera.farClipPlane = 300;
    camera.backgroundColor = {0.1f, 0.14f, 0.12f, 1};
    cam.addComponent<CameraController>();
    return cam;
}

void makeLight(eng::World& w) {
    addSunLight(w, {.euler = {40, -28, 0},
                    .color = {1.0f, 0.95f, 0.84f, 1},
                    .intensity = 0.82f,
                    .ambient = {0.5f, 0.52f, 0.58f, 1}});
}

void buildGame(eng::World& w, const GameSceneOptions& options) {
    Scene::get().current = SceneName::Game;
    ensureMusic(w);  // a stage started directly has its music too
    if (auto* physics = w.system<eng::Physics2D>()) applyLayerTable(*physics);
    const CreatureContent creatures = creatureContent(w);
    addGeneral(w, creatures);
    const LandSet& lands = landsOf(w);

    makeLight(w);
    eng::SceneObject& camera = makeCamera(w);

    eng::SceneObject& playerObject = eng::instantiate(*creatures.player);
    auto* player = playerObject.getComponent<Player>();
    auto& population = w.create("CreatureController").addComponent<CreatureController>();
    addEnemyArea(population);
    player->creatureController = &population;
    player->cameraController = camera.getComponent<CameraController>();

    auto& controller = w.create("Controller").addComponent<Controller>();
    controller.enemySound = &enemySoundTemplate(w);
    eng::SceneObject& uiObject = w.create("UI");
    auto& ui = uiObject.addComponent<UI>();
    const GameHud hud = buildGameHud(w, controller, ui);
    controller.menu = hud.pauseMenu;
    controller.gameOver = hud.gameOver;
    controller.pauseIcon = hud.pauseIcon;
    controller.loadingText = hud.loadingText;

    // The controls join the HUD's canvas, so the loop below has to run after them. It moves each
    // window to the end in turn, which leaves pauseMenu, gameOver, loadingText as the final order,
    // with the loading text on top.
    buildControls(w, *hud.canvas);
    // The windows lie over the controls, so their dims hide the buttons and take the touches.
    for (const eng::Ref<eng::SceneObject>& window : {hud.pauseMenu, hud.gameOver, hud.loadingText})
        if (eng::SceneObject* o = window.get())
            o->node().setSiblingIndex(hud.canvas->node().childCount() - 1);
    applyUiScale(*hud.canvas);
    addPauseFocus(w, hud);
    w.create("Plug").addComponent<Plug>();
    if (options.video) SponsoredBreak::Build(w, options.video);

    eng::SceneObject& mapRoot = w.create("Map");
    auto& creator = w.create("MapCreator").addComponent<MapCreator>();
    creator.lands = lands.lands;
    creator.map = &mapRoot.node();
    creator.mapMaterial = lands.mapMaterial;
    creator.bound = makeMapWalls(w);

    // From here the stage travels as a value: to the stage set-up, the controller, the HUD and
    // the report.
    const int stage = Initializer::StageOfRecord();
    // One slot per level, but only the current stage's is filled; the rest stay empty strings. The
    // stage counts from 0 and must be below amountOfLevels: stage 4 uses textMaps[4] and appears
    // in messages as "stage 5".
    std::vector<std::string> textMaps(Engine::amountOfLevels);
    std::string mapName = options.mapName;
    std::string readError;
    if (options.mapText) {
        textMaps[stage] = *options.mapText;
    } else {
        // A failed read does not stop the build: the slot stays empty, readError keeps the reason,
        // and the scene goes on to the point where the error screen can show it.
        if (auto text = readStageMap(stage, &readError))
            textMaps[stage] = std::move(*text);
        else
            spdlog::error("stage {}: {}", stage, readError);
        mapName = "stage " + std::to_string(stage + 1);
    }

    eng::SceneObject& setup = w.create("Initializer");
    // Inactive while the fields are assigned, so the component cannot start with half of them
    // missing. Anything the set-up reads must be given before setActive(true).
    setup.setActive(false);
    auto& init = setup.addComponent<Initializer>();
    init.controller = &controller;
    init.stage = stage;
    controller.stage = stage;
    init.mapCreator = &creator;
    init.player = player;
    init.ui = &ui;
    const EnemyRoster roster = enemyRoster(w);
    init.meatEnemies = roster.meat;
    init.plantEnemies = roster.plant;
    init.textMaps = std::move(textMaps);
    init.stageInfoAnimation = hud.bannerAnimation;
    init.stageInfoText = hud.bannerText;
    init.canvas = &hud.canvas->node();
    setup.setActive(true);
    w.create("MushroomController").addComponent<MushroomController>();
    w.create("FoodCue").addComponent<FoodCuePulse>();
    // mapError is known only after the activation above. The backdrop needs the finished map's
    // width and height, so a failed map gets none.
    if (!init.mapError)
        buildMapBackdrop(w, MapCreator::Shared::get().landId, camera.getComponent<eng::Camera>());

    applySkin(*player, loadCreatureSkin().texture);
    StageCues::Build(w, controller, hud);
    // A map that could not be read says why (where the data was looked for), not just that
    // there was no text.
    if (init.mapError)
        showMapError(w, mapName, readError.empty() ? *init.mapError : MapTextError{0, readError});
}

}  // namespace

// The options are moved into the stored builder, so they outlive this call and serve every later
// load of the scene. The video service is held only as a raw pointer and has to live as long as
// the scene can be built or shown.
void registerGameScene(eng::World& world, GameSceneOptions options) {
    world.registerScene(gameSceneIndex,
                        [options = std::move(options)](eng::World& w) { buildGame(w, options); });
}

}  // namespace content
