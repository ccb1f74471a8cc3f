// Any text as a stage map, built by the world builder the way a stage starts: a broken text
// builds nothing, a good one builds its grid and one ground piece per cell.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Layer.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/physics2d/CapsuleCollider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/render/Texture.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "map/Map.hpp"
#include "map/MapCreator.hpp"

namespace {

// A land of plain templates in the shape of the shipped ones: 23 grounds (water ones carry a
// collider on the water layer), a mountain, two foods, three decorations and two mushrooms.
Land makeLand(eng::World& world) {
    Land land;
    land.Name = "Fuzz";
    land.texture = std::make_shared<eng::Texture>(4, 4);
    for (int i = 0; i < 23; ++i) {
        eng::SceneObject& ground = world.createTemplate("ground" + std::to_string(i));
        if (i >= 1 && i <= 13) {
            ground.setLayer(Layer::SceneObject::water);
            ground.addComponent<eng::BoxCollider2D>().setSize({2, 2});
        }
        land.grounds.push_back(&ground);
    }
    eng::SceneObject& mountain = world.createTemplate("mountain");
    mountain.addComponent<eng::BoxCollider2D>().setSize({0.5f, 0.5f});
    land.mountain = &mountain;
    for (const char* name : {"bush", "tree"})
        land.food.push_back(&world.createTemplate(name));
    for (const char* name : {"rock", "flower", "stump"})
        land.environment.push_back(&world.createTemplate(name));
    for (const char* name : {"mushroomA", "mushroomB"})
        land.interactiveObjects.push_back(&world.createTemplate(name));
    return land;
}

}  // namespace

FUZZ_QUIET_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    eng::World world;
    world.random().seed(1);
    world.addSystem(std::make_unique<eng::Physics2D>(world));
    eng::SceneObject& root = world.create("Map");
    auto& creator = world.create("MapCreator").addComponent<MapCreator>();
    creator.lands.push_back(makeLand(world));
    creator.map = &root.node();
    creator.mapMaterial = eng::makeMaterial("map");
    eng::CapsuleCollider2D* walls[4];
    for (auto*& wall : walls)
        wall = &world.create("wall").addComponent<eng::CapsuleCollider2D>();
    creator.bound = {walls[0], walls[1], walls[2], walls[3]};
    glm::vec3 start{0};
    creator.placePlayer = [&start](glm::vec3 at) { start = at; };
    MapCreator::Shared::get().landId = 0;

    const auto error = creator.Beginning(text);
    if (error) {
        FUZZ_CHECK(!error->Describe().empty());
        FUZZ_CHECK(root.node().children().empty());
        return 0;
    }
    FUZZ_CHECK(Map::get().width >= 1 && Map::get().height >= 1);
    FUZZ_CHECK(Map::get().grid.size() == size_t(Map::get().width) * size_t(Map::get().height));
    FUZZ_CHECK(root.node().children().size() >= Map::get().grid.size());
    world.step(1.0f / 30.0f);
    return 0;
}
