#include "content/lands/Lands.hpp"

#include <functional>
#include <string>

#include "content/lands/GroundAtlas.hpp"
#include "content/lands/GroundPieces.hpp"
#include "content/lands/LandFood.hpp"
#include "content/lands/LandPalette.hpp"
#include "content/lands/LandProps.hpp"
#include "content/lands/LowPolyMesh.hpp"
#include "content/physics/LayerTable.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "map/LandList.hpp"

namespace content {

namespace {

using MeshMaker = std::function<eng::MeshPtr(const LandPalette&)>;

struct Prop {
    std::string name;
    MeshMaker mesh;
};

// What each land is made of, by slot. The numbers of food and decoration entries must match
// landList(): the map texts' type codes count on them.
struct Recipe {
    props::MountainStyle mountain;
    Prop bush, tree;
    std::vector<Prop> decoration;
};

Prop rockProp(std::string name, uint32_t seed) {
    return {std::move(name), [seed](const LandPalette& p) { return props::rock(p, seed); }};
}
Prop tuftProp(bool dry) {
    return {"GrassTuft", [dry](const LandPalette& p) {
                return props::grassTuft(dry ? shade(p.grassSpeck, 0.9f) : shade(p.leaf, 1.1f));
            }};
}
Prop bushProp(std::string name, bool bigLeaves) {
    return {std::move(name),
            [bigLeaves](const LandPalette& p) { return props::bush(p, bigLeaves); }};
}
Prop treeProp(std::string name, props::TreeStyle style) {
    return {std::move(name), [style](const LandPalette& p) { return props::fruitTree(p, style); }};
}

Recipe recipe(int slot) {
    using props::MountainStyle;
    using props::TreeStyle;
    switch (slot) {
        case 0:  // Meadow
            return {MountainStyle::Peaks,
                    bushProp("BerryBush", false),
                    treeProp("AppleTree", TreeStyle::Round),
                    {{"Flowers", props::flowers},
                     rockProp("Rock", 3),
                     tuftProp(false),
                     {"Stump", props::stump}}};
        case 1:  // Forest
            return {MountainStyle::Peaks,
                    bushProp("BlueberryBush", false),
                    treeProp("PineTree", TreeStyle::Pine),
                    {rockProp("MossyRock", 5),
                     {"Fern", props::fern},
                     {"Log", props::log},
                     {"Stump", props::stump}}};
        case 2:  // Jungle
            return {MountainStyle::Peaks,
                    bushProp("LeafyBush", true),
                    treeProp("FruitPalm", TreeStyle::Palm),
                    {{"Fern", props::fern},
                     rockProp("Rock", 7),
                     {"Flowers", props::flowers},
                     tuftProp(false)}};
        case 3:  // Desert
            return {
                MountainStyle::Mesa,
                bushProp("DesertBush", false),
                treeProp("DatePalm", TreeStyle::Palm),
                {{"Cactus", props::cactus}, rockProp("Rock", 9), {"DryShrub", props::dryShrub}}};
        default:  // Tundra
            return {MountainStyle::SnowPeaks,
                    bushProp("BerryShrub", false),
                    treeProp("SnowPine", TreeStyle::Pine),
                    {{"IceCrystals", [](const LandPalette&) { return props::iceCrystals(); }},
                     rockProp("Rock", 11),
                     tuftProp(true)}};
    }
}

eng::MeshPtr groundQuad(int piece) {
    const AtlasCell c = atlasCell(piece);
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = "Ground" + std::to_string(piece);
    mesh->setVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    mesh->setNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));  // toward the camera
    mesh->setUV({{c.uvMin.x, c.uvMin.y},
                 {c.uvMax.x, c.uvMin.y},
                 {c.uvMax.x, c.uvMax.y},
                 {c.uvMin.x, c.uvMax.y}});
    mesh->setColors(std::vector<eng::Color32>(4, eng::Color32{}));
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    mesh->recalculateBounds();
    return mesh;
}

// Painting an atlas takes a while (about 20 ms), and every Game scene builds the lands anew:
// each land's atlas is painted once per run and then shared. Nothing paints on them later.
eng::TexturePtr groundAtlas(int slot, const std::string& name) {
    static std::vector<eng::TexturePtr> painted;
    if (painted.size() <= static_cast<size_t>(slot)) painted.resize(slot + 1);
    if (!painted[slot]) {
        painted[slot] = paintGroundAtlas(landPalette(slot));
        painted[slot]->name = name + "Ground";
    }
    return painted[slot];
}

class LandBuilder {
public:
    LandBuilder(eng::World& world, const eng::MaterialPtr& mapMaterial,
                const eng::MaterialPtr& propMaterial)
        : world_(world), mapMaterial_(mapMaterial), propMaterial_(propMaterial) {}

    Land build(int slot) {
        const LandEntry& entry = landList()[slot];
        const LandPalette& palette = landPalette(slot);
        const Recipe r = recipe(slot);
        prefix_ = entry.name + "/";

        Land land;
        land.Name = entry.name;
        land.texture = groundAtlas(slot, entry.name);
        for (int piece = 0; piece < kGroundPieceCount; ++piece)
            land.grounds.push_back(ground(piece));

        land.mountain = mountain(props::mountain(palette, r.mountain));
        // What the fruit tree drops; not part of the land record, found by name.
        eng::SceneObject& fruit = plant("Fruit", props::fruit(palette), 0.45f, 0);
        landFood::makeFruit(fruit, false);
        eng::SceneObject& bush = plant(r.bush.name, r.bush.mesh(palette), 0.8f, 0);
        landFood::makeBush(bush);
        land.food.push_back(&bush);
        eng::SceneObject& tree = plant(r.tree.name, r.tree.mesh(palette), 1.0f, 0.3f);
        landFood::makeFruitTree(tree, fruit);
        land.food.push_back(&tree);
        for (const Prop& d : r.decoration)
            land.environment.push_back(decoration(d.name, d.mesh(palette)));
        // The grower takes the first seven times in ten: the common mushroom is the wholesome
        // one, the rarer toadstool poisons.
        eng::SceneObject& mushroom = plant("Mushroom", props::mushroom(palette), 0.45f, 0);
        landFood::makeFruit(mushroom, false);
        land.interactiveObjects.push_back(&mushroom);
        eng::SceneObject& toadstool = plant("Toadstool", props::toadstool(palette), 0.45f, 0);
        landFood::makeFruit(toadstool, true);
        land.interactiveObjects.push_back(&toadstool);
        return land;
    }

private:
    eng::SceneObject& object(const std::string& name, eng::MeshPtr mesh,
                             const eng::MaterialPtr& material, bool isStatic) {
        eng::SceneObject& o = world_.createTemplate(prefix_ + name);
        world_.registerTemplate(prefix_ + name, o);
        auto& r = o.addComponent<eng::MeshRenderer>(std::move(mesh), material);
        r.setStatic(isStatic);
        return o;
    }

    eng::SceneObject& ground(int piece) {
        std::string name = "Ground" + std::string(piece < 10 ? "0" : "") + std::to_string(piece);
        eng::SceneObject& o = object(name, groundQuad(piece), mapMaterial_, true);
        const GroundBox box = waterColliderBox(piece);
        if (box.size.x > 0) {
            o.setLayer(layers::water);
            auto& c = o.addComponent<eng::BoxCollider2D>();
            c.setOffset(box.offset);
            c.setSize(box.size);
        }
        return o;
    }

    eng::SceneObject& mountain(eng::MeshPtr mesh) {
        eng::SceneObject& o = object("Mountain", std::move(mesh), propMaterial_, true);
        o.setLayer(layers::terrainOnly);
        o.addComponent<eng::CircleCollider2D>().setRadius(1.1f);
        return o;
    }

    // Food sources and mushrooms: eaten or regrown later, so not static. Plants are triggers
    // that mouths touch; a tree also stands in the way with its trunk.
    eng::SceneObject& plant(const std::string& name, eng::MeshPtr mesh, float radius,
                            float trunkRadius) {
        eng::SceneObject& o = object(name, std::move(mesh), propMaterial_, false);
        o.setLayer(layers::plant);
        auto& c = o.addComponent<eng::CircleCollider2D>();
        c.setRadius(radius);
        c.setIsTrigger(true);
        if (trunkRadius > 0) {
            eng::SceneObject& trunk = o.createChild("Trunk");
            trunk.setLayer(layers::terrainOnly);
            trunk.addComponent<eng::CircleCollider2D>().setRadius(trunkRadius);
        }
        return o;
    }

    // Decoration is low enough to walk over and has no collider: the map already marks its
    // cell as taken, and paths cleared by the generator stay open.
    eng::SceneObject& decoration(const std::string& name, eng::MeshPtr mesh) {
        return object(name, std::move(mesh), propMaterial_, true);
    }

    eng::World& world_;
    eng::MaterialPtr mapMaterial_;
    eng::MaterialPtr propMaterial_;
    std::string prefix_;
};

}  // namespace

eng::MaterialPtr makeMapMaterial() {
    auto m = eng::makeMaterial("Map");
    m->lit = false;
    return m;
}

std::vector<Land> buildLands(eng::World& world, const eng::MaterialPtr& mapMaterial) {
    // Props carry their colours per vertex, so all of them share one lit white material.
    auto propMaterial = eng::makeMaterial("LandProps");
    LandBuilder builder(world, mapMaterial, propMaterial);
    std::vector<Land> lands;
    for (int slot = 0; slot < static_cast<int>(landList().size()); ++slot)
        lands.push_back(builder.build(slot));
    return lands;
}

}  // namespace content
