// The gallery: every saved creature walking about, the egg, and what a tap on them starts.
#include <spdlog/spdlog.h>

#include "core/Info.hpp"
#include "engine/anim/Animation.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics3d/Physics3D.hpp"
#include "engine/render/Camera.hpp"
#include "menu/MainMenu.hpp"
#include "play/creature/CreatureLoader.hpp"
#include "play/enemy/Enemy.hpp"
#include "record/Progress.hpp"

// Progress's id serves as the cursor: it starts before slot 0, names the slot being loaded in each
// round, and ends one past the last save. That leaves it on the free slot a new creature will use:
// 3 after saves 0 to 2, or 0 when there are none.
void MainMenu::LoadCreatures() {
    Progress::get().id = -1;
    while (Progress::get().HasNextSave()) {
        Progress::get().GetNextCreature();
        LoadCreature();
    }
    Progress::get().id += 1;
}

glm::vec3 MainMenu::PickSpot() const {
    auto* physics = world().system<eng::Physics2D>();
    glm::vec3 spot{0, 0, 0};
    for (int attempt = 0; attempt < spotTries; ++attempt) {
        spot = {world().random().range(spotMinX, spotMaxX),
                world().random().range(spotMinY, spotMaxY), 0};
        // Without a physics system the first spot is taken. Otherwise only the point itself is
        // tested, not the creature's width.
        if (!physics || !physics->overlapPoint({spot.x, spot.y})) return spot;
    }
    spdlog::info("menu: the gallery floor is crowded; a creature starts where it may overlap");
    return spot;
}

void MainMenu::LoadCreature() {
    Progress::get().Load();
    const glm::vec3 spot = PickSpot();
    eng::SceneObject* tmpl = emptyCreature.get();
    if (!tmpl) return;
    eng::SceneObject& object = world().instantiate(*tmpl);
    auto* enemy = object.getComponent<Enemy>();
    if (!enemy) {
        spdlog::error("menu: the gallery's creature template has no Enemy");
        world().destroy(object);
        return;
    }
    CreatureLoader::Fill(*enemy, false);
    if (skinLoader && skinApplier)
        if (eng::TexturePtr skin = skinLoader()) skinApplier(*enemy, skin);
    if (eng::SceneObject* c = creatureCollider.get())
        if (eng::Node* model = enemy->model.get()) {
            eng::SceneObject& collider = world().instantiate(*c, model);
            // Slot and mission are copied now, since the next Load replaces the record. A creature
            // without a collider still walks but is not listed here, so SlotOf cannot find it.
            creatureId.push_back({&collider, &object, Progress::get().id, Progress::get().mission});
        }
    object.node().setLocalScale(object.node().localScale() * 0.75f);
    enemy->speed = 2;
    enemy->Begin(spot);
}

int MainMenu::SlotOf(const eng::SceneObject& collider) const {
    for (const Shown& s : creatureId)
        if (s.collider.get() == &collider) return s.slot;
    return -1;
}

bool MainMenu::Catch() {
    // Cleared first, so a miss does not leave the previous tap's target chosen.
    choosen = nullptr;
    eng::Camera* camera = eng::Camera::main();
    auto* in = world().system<eng::Input>();
    if (!camera || !in) return false;
    const glm::vec2 p = in->pointerPosition();
    const eng::Ray ray = camera->screenPointToRay({p.x, p.y, 0});
    const eng::RaycastHit3D hit = eng::raycast3d(world(), ray.origin, ray.direction);
    if (!hit || !hit.node) return false;
    choosen = hit.node;
    return true;
}

void MainMenu::StartNewGame() {
    block = true;
    PrepareNewCreature();
    if (eng::Animation* a = controllerAnimation.get()) a->play();
    if (eng::Animation* a = eggAnimation.get()) a->play("birth");
    sceneName = SceneName::BodyShapeEditor;
    // Play reads sceneName when the timer fires, two seconds later, so it must keep its value
    // until then.
    invoke([this] { Play(); }, 2.0f);
}

// The id must already name a free slot, as LoadCreatures leaves it; on a used slot this would
// replace that creature's colours.
void MainMenu::PrepareNewCreature() {
    Progress::get().Load();
    Progress::get().points = 5;
    Progress::get().SaveColors({eng::Color32{255, 255, 255, 255}, eng::Color32{0, 0, 0, 255}});
}

void MainMenu::LoadGame() {
    eng::Node* hit = choosen.get();
    const int slot = hit ? SlotOf(hit->object()) : -1;
    // Anything that is not a listed collider gives -1, and nothing changes. For a creature, the id
    // must move to its slot before Load, because filling the gallery left it on the free slot.
    if (slot < 0) return;
    Progress::get().id = slot;
    Progress::get().Load();
    sceneName = SceneName::CreatureEditor;
    WindowLoading();
    Scene::Load(sceneName);
}

void MainMenu::Play() {
    Scene::Load(sceneName);
}
