/*
 * Registers a scene in which one creature walks in circles over sand with the camera above it.
 * Registration stores a builder; when it runs, it sets up the physics layers and shared content,
 * then light and ground, then the creature. chooseRecord fills the global Progress and returns the
 * skin before the player is instantiated, so whatever the player reads there already belongs to
 * the chosen creature. From then on CircleWalk gives the player a direction in each update, and
 * Follow places the camera by the player's position.
 */
#include "content/preview/CreaturePreviewScene.hpp"

#include <cmath>

#include <spdlog/spdlog.h>

#include "content/creature/CreatureSkin.hpp"
#include "content/creature/CreatureTemplates.hpp"
#include "content/creature/SampleCreature.hpp"
#include "content/creature/SkinPatterns.hpp"
#include "content/physics/LayerTable.hpp"
#include "content/preview/PreviewSun.hpp"
#include "content/scene/TiledGround.hpp"
#include "core/Library.hpp"
#include "core/Scene.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "play/creature/Player.hpp"
#include "record/Progress.hpp"

namespace content {

namespace {

// Steers the player along a circle: the direction it is told to go turns steadily.
class CircleWalk : public eng::ComponentOf<CircleWalk> {
public:
    eng::Ref<Player> player;
    float turnRate = 1.6f;
    float angle = 0;

    void update() override {
        Player* p = player.get();
        if (!p) return;
        // Scaled by frame time, so the turn does not depend on the frame rate: at 1.6 radians per
        // second a full circle takes about 3.9 s.
        angle += turnRate * world().time().deltaTime;
        p->Move({std::cos(angle), std::sin(angle)});
    }
    void visitRefs(eng::RefVisitor& v) override { v(player); }
};

// Keeps the camera over the creature at a fixed height, as the stage camera does.
class Follow : public eng::ComponentOf<Follow> {
public:
    eng::Ref<Player> player;
    float height = 6.5f;

    void lateUpdate() override {
        if (Player* p = player.get()) {
            const glm::vec3 at = p->GetPosition();
            node().setPosition({at.x, at.y, -height});
        }
    }
    void visitRefs(eng::RefVisitor& v) override { v(player); }
};

// A warm, grainy sand ground in tiles, so the motion reads against it.
void buildGround(eng::World& w) {
    auto tex = std::make_shared<eng::Texture>(128, 128);
    // A fixed seed gives the same ground on every run.
    uint32_t s = 12345;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // A linear congruential step that relies on unsigned wrap-around. The grain comes from
            // the top byte because the low bits of such a generator repeat quickly.
            s = s * 1664525u + 1013904223u;
            const int n = static_cast<int>((s >> 24) % 18);
            // Pebbles are single dark pixels, about one in 97, within alternate 16-pixel squares.
            const bool pebble = ((x / 16 + y / 16) % 2 == 0) && (s >> 8) % 97 == 0;
            const int base = pebble ? -40 : 0;
            // The sums stay within a byte: red runs from 174 to 231, and blue from 100 to 148.
            tex->setPixel(
                x, y,
                {static_cast<uint8_t>(214 + base + n), static_cast<uint8_t>(190 + base + n),
                 static_cast<uint8_t>(140 + base + n / 2), 255});
        }
    tex->apply();
    auto material = eng::makeMaterial("Ground", {1, 1, 1, 1}, tex);
    addTiledGround(w, material, 16, 16);
}

// The record to dress from: the slot's when it holds a creature, else the sample, put in the
// record's memory only (nothing is saved).
eng::TexturePtr chooseRecord(const CreaturePreviewOptions& options) {
    // Slot 2, for example, counts as filled when the store has the key "2a". A negative slot falls
    // through to the sample.
    if (options.slot && *options.slot >= 0 &&
        Progress::get().store().hasKey(std::to_string(*options.slot) + "a")) {
        // The id must be set before Load, which takes no slot argument.
        Progress::get().id = *options.slot;
        Progress::get().Load();
        return loadCreatureSkin().texture;
    }
    if (options.slot)
        spdlog::info("preview: slot {} holds no creature; showing the sample", *options.slot);
    const CreatureLoader::Record r = sampleCreatureRecord();
    // Overwrites these fields of the shared Progress for the whole process, not just for this
    // scene.
    Progress::get().bodyShape = r.bodyShape;
    Progress::get().foodType = r.foodType;
    Progress::get().improvementInfos = r.improvementInfos;
    Progress::get().abilities = r.abilities;
    Progress::get().passiveAbility = r.passiveAbility;
    auto skin = std::make_shared<eng::Texture>(skinSide, skinSide);
    SkinPaint::RecolorTexture(skinPattern(sampleCreaturePattern), sampleCreatureColors(), *skin);
    return skin;
}

}  // namespace

// The options are captured by value because the builder can run after this call has returned.
void registerCreaturePreviewScene(eng::World& world, CreaturePreviewOptions options) {
    world.registerScene(creaturePreviewSceneIndex, [options](eng::World& w) {
        Scene::get().current = SceneName::Game;
        if (auto* physics = w.system<eng::Physics2D>()) applyLayerTable(*physics);
        const CreatureContent content = creatureContent(w);
        addGeneral(w, content);

        addSunLight(w, previewSun);
        buildGround(w);

        const eng::TexturePtr skin = chooseRecord(options);
        eng::SceneObject& playerObject = eng::instantiate(*content.player);
        auto* player = playerObject.getComponent<Player>();
        Library::get().player = player;
        player->Begin();
        applySkin(*player, skin);

        eng::SceneObject& cameraObject = w.create("Main Camera");
        cameraObject.setTag("MainCamera");
        // A starting place only: the first lateUpdate of Follow moves the camera above the player
        // at z = -6.5.
        cameraObject.node().setPosition({0, 0, -9});
        auto& camera = cameraObject.addComponent<eng::Camera>();
        camera.backgroundColor = {0.55f, 0.75f, 0.95f, 1};
        camera.farClipPlane = 200;
        cameraObject.addComponent<Follow>().player = player;

        auto& walk = w.create("Walk").addComponent<CircleWalk>();
        walk.player = player;
        walk.turnRate = options.turnRate;
    });
}

}  // namespace content
