// The creature editor's heavy moments: finishing (the whole record and the 512 × 512 skin saved
// as one, then the backup), and a frame with a part held under a moving pointer (a ray onto the
// re-skinned body and the overlap box among placed parts).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "bench/support/BenchDataFolder.hpp"
#include "content/creature/CreatureBody.hpp"
#include "content/creature/CreatureTemplates.hpp"
#include "content/creature/SkinPatterns.hpp"
#include "core/Info.hpp"
#include "core/Scene.hpp"
#include "editor/EditorController.hpp"
#include "editor/Improvement.hpp"
#include "editor/SkinnedCollisionHelper.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics3d/MeshCollider.hpp"
#include "engine/physics3d/Physics3D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/Png.hpp"

namespace {

// An editor over a creature with four abilities and eight placed pairs, in a data folder of its
// own: the body right of x = 0, an orthographic camera looking along +z.
struct EditorScene {
    std::optional<bench::DataFolder> data{std::in_place, "hatchling-bench-editor"};
    eng::KeyValueStore* store = data->store.get();
    eng::HeadlessRunner runner;
    eng::Input* in = nullptr;
    eng::Camera* camera = nullptr;
    EditorController* editor = nullptr;

    EditorScene() {
        Progress::get().Clear();
        Progress::get().bodyShape.fill(1.0f);
        Progress::get().points = 1000;
        Progress::get().abilities = {{"Running", 2}, {"Claw", 1}, {"Wing", 0}, {"Sonar", 3}};
        Progress::get().passiveAbility = {"Swimming", 1};
        Scene::get().current = SceneName::CreatureEditor;

        eng::World& w = runner.world();
        in = static_cast<eng::Input*>(&w.addSystem(std::make_unique<eng::Input>()));
        in->setScreenSize(1920, 1080);
        w.addSystem(std::make_unique<eng::Physics2D>(w));
        w.addSystem(std::make_unique<eng::Physics3D>());
        content::CreatureContent templates = content::creatureContent(w);
        for (const auto* list :
             {&templates.parts.legs, &templates.parts.hands, &templates.parts.bodyParts})
            for (const auto& t : *list)
                Info::get().body.allParts[t->name()] = t;
        Info::get().body.mouth = templates.mouths;

        eng::SceneObject& cam = w.create("Camera");
        cam.setTag("MainCamera");
        cam.node().setPosition({0, 0, -10});
        camera = &cam.addComponent<eng::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 3;

        eng::SceneObject& body = w.create("Body");
        body.node().setPosition({2.5f, 0, 0});
        content::BuiltBody built = content::buildCreatureBody(body, templates.skinMaterial);
        built.skeleton->addComponent<eng::MeshCollider>();
        auto& helper = built.skeleton->addComponent<SkinnedCollisionHelper>();
        eng::SceneObject& o = w.create("Editor");
        editor = &o.addComponent<EditorController>();
        helper.rend = built.skeleton->getComponent<eng::SkinnedMeshRenderer>();
        helper.editorController = editor;
        editor->body = &body.node();
        editor->renderer = helper.rend;
        editor->improvementContainer = &w.create("Improvements").node();
        editor->upgradeObject = &w.create("Upgrade");
        editor->upgradeObject->setActive(false);
        editor->textures = {std::make_shared<eng::Texture>(512, 512, eng::Color32{90, 0, 0, 255})};
        runner.frames(3);
    }
    ~EditorScene() {
        data.reset();  // the store closes before the world goes
        Info::get().body.allParts.clear();
        Info::get().body.mouth.clear();
    }

    void pointer(eng::InputEvent::Type type, glm::vec2 at) {
        eng::InputEvent e;
        e.type = type;
        const glm::vec3 s = camera->worldToScreenPoint({at.x, at.y, 0});
        e.position = {s.x, s.y};
        in->queue(e);
        runner.frames(1);
    }
    // A new part of that kind taken from its button (the button is left in the scene).
    eng::SceneObject& takeNew(const std::string& key) {
        pointer(eng::InputEvent::Type::MouseDown, {-3, 0});
        eng::SceneObject& button = runner.world().create(key);
        editor->ChooseImprovement(button.node());
        editor->CreateImprovement();
        return button;
    }
    void place(const std::string& key, glm::vec2 at) {
        runner.world().destroy(takeNew(key));
        pointer(eng::InputEvent::Type::MouseMove, at);
        pointer(eng::InputEvent::Type::MouseMove, at);
        pointer(eng::InputEvent::Type::MouseUp, at);
    }
    void placeTypicalParts() {
        place("Running", {1, 0.0f});
        place("Running", {1, -0.5f});
        place("Jumping", {1, 0.6f});
        place("Hand", {1, -0.9f});
        place("Eye", {2.3f, 0.8f});
        place("Eye", {2.3f, 0.3f});
        place("Wing", {2.3f, -0.3f});
        place("Sonar", {2.6f, -0.8f});
    }
    // A skin as players paint them: two colours on the spotted pattern, the one whose file is
    // the largest of the patterns.
    void paintSpots() {
        editor->textures = content::skinPatterns();
        editor->colors = {eng::Color32{200, 120, 40, 255}, eng::Color32{40, 60, 150, 255}};
        editor->ChangeTexture(2);
    }
};

// About 70 keys in one transaction, the spotted skin encoded and moved in place, then the backup
// started.
void BM_EditorFinish(benchmark::State& state) {
    EditorScene scene;
    scene.placeTypicalParts();
    scene.paintSpots();
    const int pairs = scene.editor->improvementContainer->childCount() / 2;
    for (auto _ : state) {
        Progress::get().points += 1;  // a changed value: every save really writes
        if (!scene.editor->Finish()) state.SkipWithError("finish refused");
        // The backup it started runs on while the stage loads: its end is not the player's wait.
        state.PauseTiming();
        if (!scene.store->waitForBackup()) state.SkipWithError("backup failed");
        state.ResumeTiming();
    }
    state.counters["pairs"] = pairs;
    state.counters["keys"] = static_cast<double>(scene.store->keys().size());
}
BENCHMARK(BM_EditorFinish)->Unit(benchmark::kMillisecond);

// The parts of it: the skin's encoding, the save with the skin, the backup.
void BM_EditorFinishParts(benchmark::State& state) {
    EditorScene scene;
    scene.placeTypicalParts();
    scene.paintSpots();
    const eng::Texture& skin = *scene.editor->playerTexture;
    eng::Image image{skin.width(), skin.height(), skin.rgbaTopDown()};
    for (auto _ : state) {
        Progress::get().points += 1;
        switch (state.range(0)) {
            case 0:
                benchmark::DoNotOptimize(eng::png::encode(image));
                break;
            case 1:
                Progress::get().SaveWithSkin(scene.editor->colors, 0, image);
                break;
            case 2:
                Progress::get().BackUp();
                break;
        }
    }
    state.SetLabel(state.range(0) == 0   ? "encode"
                   : state.range(0) == 1 ? "save with skin"
                                         : "backup");
}
BENCHMARK(BM_EditorFinishParts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One frame with a leg held, the pointer moving between two heights on the body's side.
void BM_EditorDragFrame(benchmark::State& state) {
    EditorScene scene;
    scene.placeTypicalParts();
    scene.takeNew("Running");
    bool up = false;
    for (auto _ : state) {
        up = !up;
        scene.pointer(eng::InputEvent::Type::MouseMove, {1.0f, up ? 0.35f : -0.25f});
    }
    if (!dynamic_cast<Improvement*>(scene.editor->action.get()))
        state.SkipWithError("the drag ended");
}
BENCHMARK(BM_EditorDragFrame)->Unit(benchmark::kMicrosecond);

// The held part's own step alone: the surface ray, the overlap box and the turn.
void BM_EditorDragStep(benchmark::State& state) {
    EditorScene scene;
    scene.placeTypicalParts();
    scene.takeNew("Running");
    scene.pointer(eng::InputEvent::Type::MouseMove, {1.0f, 0.35f});
    EditorAction* drag = scene.editor->action.get();
    for (auto _ : state)
        drag->Update();
}
BENCHMARK(BM_EditorDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
