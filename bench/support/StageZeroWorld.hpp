#pragma once
// Stage 0 built straight into a headless world, as the Game scene builds it, for the benchmarks
// that measure a stage's frame without the scene's HUD and controls around it.
#include <string>
#include <vector>

#include "bench/support/StageMapText.hpp"

#include "content/creature/CreatureTemplates.hpp"
#include "content/lands/Lands.hpp"
#include "core/Library.hpp"
#include "core/Scene.hpp"
#include "core/Templates.hpp"
#include "engine/core/World.hpp"
#include "map/Map.hpp"
#include "map/MapCreator.hpp"
#include "map/StageLands.hpp"
#include "play/creature/Player.hpp"
#include "play/food/FruitTree.hpp"

namespace bench {

// The Game scene's templates and the General in a world of this process's first stage (the
// shared templates are published anew).
inline content::CreatureContent gameTemplates(eng::World& w) {
    Templates::get().published = false;
    Scene::get().current = SceneName::Game;
    const content::CreatureContent templates = content::creatureContent(w);
    content::addGeneral(w, templates);
    return templates;
}

// Exactly `trees` fruit trees: the map's own first, then more of the land's on free cells.
inline void keepFruitTrees(eng::World& w, const Land& land, int trees) {
    auto found = w.findObjectsOfType<FruitTree>();
    for (size_t i = size_t(trees); i < found.size(); ++i)
        w.destroyImmediate(found[i]->object());
    const eng::SceneObject* tree = land.food[1].get();
    for (int x = 0, made = int(found.size()); made < trees && x < Map::get().width; x += 7)
        for (int y = 3; made < trees && y < Map::get().height; y += 9)
            if (Map::get().Get(x, y) == 0) {
                eng::instantiate(*tree).node().setPosition({x * 2.0f, y * 2.0f, 0});
                Map::get().Set(x, y, static_cast<uint8_t>(GridType::Terrain));
                ++made;
            }
}

struct StageZeroMap {
    glm::vec3 start{0};   // where the map puts the player
    std::string failure;  // why the map did not build; empty when it did
};

// Stage 0's map built with its land, holding exactly `trees` fruit trees.
inline StageZeroMap buildStageZeroMap(eng::World& w, int trees) {
    StageZeroMap built;
    const eng::MaterialPtr material = content::makeMapMaterial();
    eng::SceneObject& root = w.create("Map");
    auto& creator = w.create("MapCreator").addComponent<MapCreator>();
    const std::vector<Land> lands = content::buildLands(w, material);
    creator.lands = lands;
    creator.map = &root.node();
    creator.mapMaterial = material;
    creator.placePlayer = [&built](glm::vec3 p) { built.start = p; };
    MapCreator::Shared::get().landId = landOfStage(0);
    if (auto error = creator.Beginning(stageMapText(0))) {
        built.failure = error->Describe();
        return built;
    }
    keepFruitTrees(w, lands[size_t(MapCreator::Shared::get().landId)], trees);
    return built;
}

// The player, begun and standing at `at`.
inline Player* placePlayer(const content::CreatureContent& templates, glm::vec3 at) {
    eng::SceneObject& playerObject = eng::instantiate(*templates.player);
    auto* player = playerObject.getComponent<Player>();
    Library::get().player = player;
    player->Begin();
    player->SetPosition(at);
    return player;
}

}  // namespace bench
