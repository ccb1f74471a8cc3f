/*
 * Builds a world from map text and puts a pannable camera over it. The scene callback makes the
 * light, map root, walls and camera, then fills in the MapCreator and runs Beginning, which
 * reports a failure through its return value. Only after that is the size in Map read, to limit
 * the camera rig and choose its starting height.
 */
#include "content/preview/MapPreviewScene.hpp"

#include "content/lands/Lands.hpp"
#include "content/lands/MapWalls.hpp"
#include "content/physics/LayerTable.hpp"
#include "content/preview/FreeCamera.hpp"
#include "core/Engine.hpp"
#include "engine/physics2d/CapsuleCollider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "map/Map.hpp"
#include "map/MapCreator.hpp"

namespace content {

void registerMapPreviewScene(eng::World& world, std::string mapText, int land,
                             std::optional<MapTextError>* error) {
    // The callback owns its copy of the text but holds error as a bare pointer, so the target has
    // to outlive every load of this scene.
    world.registerScene(
        mapPreviewSceneIndex, [text = std::move(mapText), land, error](eng::World& w) {
            if (auto* physics = w.system<eng::Physics2D>()) applyLayerTable(*physics);
            eng::MaterialPtr mapMaterial = makeMapMaterial();

            eng::SceneObject& sun = w.create("Light");
            sun.node().setEulerAngles({50, -30, 0});
            sun.addComponent<eng::Light>();

            eng::SceneObject& mapRoot = w.create("Map");
            const MapCreator::Bound bound = makeMapWalls(w);

            eng::SceneObject& cameraObject = w.create("Main Camera");
            cameraObject.setTag("MainCamera");
            auto& camera = cameraObject.addComponent<eng::Camera>();
            camera.farClipPlane = 2000;
            camera.backgroundColor = {0.08f, 0.1f, 0.14f, 1};
            auto& rig = cameraObject.addComponent<FreeCamera>();

            auto& creator = w.create("MapCreator").addComponent<MapCreator>();
            // The creator's inputs and the shared land id are all in place before Beginning is
            // called.
            creator.lands = buildLands(w, mapMaterial);
            creator.map = &mapRoot.node();
            creator.mapMaterial = mapMaterial;
            creator.bound = bound;
            MapCreator::Shared::get().landId = land;
            std::optional<MapTextError> result = creator.Beginning(text);
            if (error) *error = result;

            // Start over the middle of the map, high enough to see most of it.
            const float side = float(Engine::fieldSize);
            rig.areaMax = {(Map::get().width - 1) * side, (Map::get().height - 1) * side};
            // The height is 55% of the map's extent in y, but at least 20: an extent of 200 gives
            // 110, one of 30 gives 20 rather than 16.5.
            rig.height = std::max(20.0f, Map::get().height * side * 0.55f);
            const glm::vec2 middle = rig.areaMax * 0.5f;
            // FreeCamera sets z to -height on every update, so starting at the same depth avoids a
            // jump on the first one.
            cameraObject.node().setPosition({middle.x, middle.y, -rig.height});
        });
}

}  // namespace content
