/*
 * Fills a scene with the enemy roster laid out on a grid, meat eaters in the upper rows and plant
 * eaters in the lower ones. The scene callback sets up the shared game state and content first,
 * then takes the roster, lights the ground, and hands each creature it finds to placeEnemy at the
 * place enemyPreviewSpot computes. A fixed camera over the origin looks down on the result, so the
 * grid is centred there.
 */
#include "content/preview/EnemyPreviewScene.hpp"

#include "content/creature/CreatureTemplates.hpp"
#include "content/enemies/EnemyRoster.hpp"
#include "content/physics/LayerTable.hpp"
#include "content/preview/PreviewSun.hpp"
#include "content/scene/TiledGround.hpp"
#include "core/Scene.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "play/creature/Creature.hpp"

namespace content {

namespace {

constexpr int previewColumns = 11;
constexpr float previewStepX = 3.4f;
constexpr float previewStepY = 3.9f;
constexpr float previewGap = 1.2f;  // between the meat and the plant eaters
// Division rounded up, so a part-filled row still counts: 11 creatures give 21 / 11 = 1 row, 12
// give 22 / 11 = 2.
constexpr int previewMeatRows = (meatEnemyCount + previewColumns - 1) / previewColumns;
constexpr int previewPlantRows = (plantEnemyCount + previewColumns - 1) / previewColumns;
constexpr float previewHeight =
    (previewMeatRows + previewPlantRows - 1) * previewStepY + previewGap;

// A pale, even ground, so the creatures' own colours and shapes are what the eye reads.
void buildPreviewGround(eng::World& w) {
    auto material = eng::makeMaterial("Ground", {0.80f, 0.82f, 0.76f, 1});
    addTiledGround(w, material, 12, 10);
}

void placeEnemy(const eng::SceneObject& t, glm::vec2 at) {
    eng::SceneObject& o = eng::instantiate(t);
    auto* c = o.getComponent<Creature>();
    // A template without a Creature stays where it was instantiated, undressed.
    if (!c) return;
    dressEnemy(*c);
    c->SetPosition({at.x, at.y, 0});
    c->SetRotation(180);  // heads toward the top of the screen
    c->StartLegsAnimation();
}

}  // namespace

glm::vec2 enemyPreviewSpot(bool meat, int i) {
    const int row = i / previewColumns + (meat ? 0 : previewMeatRows);
    const int column = i % previewColumns;
    // Columns are centred on x = 0: column 0 lands at -5 * 3.4 = -17, column 5 at 0 and column 10
    // at 17.
    const float x = (static_cast<float>(column) - (previewColumns - 1) * 0.5f) * previewStepX;
    // Row 0 sits at half the grid's height; the last plant row, after the gap is taken off, sits
    // at minus half.
    float y = previewHeight * 0.5f - static_cast<float>(row) * previewStepY;
    if (!meat) y -= previewGap;
    return {x, y};
}

void registerEnemyPreviewScene(eng::World& world) {
    world.registerScene(enemyPreviewSceneIndex, [](eng::World& w) {
        Scene::get().current = SceneName::Game;
        if (auto* physics = w.system<eng::Physics2D>()) applyLayerTable(*physics);
        addGeneral(w, creatureContent(w));
        const EnemyRoster roster = enemyRoster(w);

        addSunLight(w, previewSun);
        buildPreviewGround(w);

        // An empty roster entry leaves its spot vacant, since the spot comes from the index and
        // later creatures do not move up.
        for (size_t i = 0; i < roster.meat.size(); ++i)
            if (roster.meat[i])
                placeEnemy(*roster.meat[i], enemyPreviewSpot(true, static_cast<int>(i)));
        for (size_t i = 0; i < roster.plant.size(); ++i)
            if (roster.plant[i])
                placeEnemy(*roster.plant[i], enemyPreviewSpot(false, static_cast<int>(i)));

        // High enough for the whole grid at 16:9, looking straight down as the stage camera does.
        eng::SceneObject& cameraObject = w.create("Main Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.node().setPosition({0, -0.9f, -24.0f});
        auto& camera = cameraObject.addComponent<eng::Camera>();
        camera.backgroundColor = {0.55f, 0.75f, 0.95f, 1};
        camera.farClipPlane = 200;
    });
}

}  // namespace content
