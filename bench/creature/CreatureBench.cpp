#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "content/creature/CreatureTemplates.hpp"
#include "content/creature/SampleCreature.hpp"
#include "content/physics/LayerTable.hpp"
#include "core/General.hpp"
#include "core/Scene.hpp"
#include "core/Templates.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "play/creature/CreatureLoader.hpp"
#include "play/creature/Player.hpp"

namespace {

// A headless world with the creature content published, as a Game scene has it.
struct ContentWorld {
    ContentWorld() {
        auto& physics = runner.world().addSystem(std::make_unique<eng::Physics2D>(runner.world()));
        content::applyLayerTable(static_cast<eng::Physics2D&>(physics));
        Templates::get().published = false;
        Scene::get().current = SceneName::Game;
        templates = content::creatureContent(runner.world());
        content::addGeneral(runner.world(), templates);
    }
    eng::HeadlessRunner runner;
    content::CreatureContent templates;
};

// The sample's ten entries and two more: twelve parts, twenty placed nodes.
CreatureLoader::Record twelveParts() {
    CreatureLoader::Record r = content::sampleCreatureRecord();
    r.improvementInfos.emplace_back("Cobweb", 0, -1.2f, 0, 0, false, 10, false);
    r.improvementInfos.emplace_back("Small Eye", 0.2f, 1.0f, 0, 0, true, 10, false);
    return r;
}

// A record with the first n entries of twelveParts() (n = 2: two pairs of legs).
CreatureLoader::Record firstParts(int n) {
    CreatureLoader::Record r = twelveParts();
    r.improvementInfos.resize(static_cast<size_t>(n));
    return r;
}

// One creature's work of a frame: Move (velocity, the model following the physics node, the
// turn), the lift putting the body at its height, and its legs' walk. Arguments: the number of
// record entries, and what runs (1 Move, 2 lift, 4 legs; 7 all three).
void BM_CreatureMoveLiftLegs(benchmark::State& state) {
    ContentWorld w;
    eng::SceneObject& o = eng::instantiate(*w.templates.creature);
    Creature& c = *o.getComponent<Creature>();
    CreatureLoader::Fill(c, firstParts(static_cast<int>(state.range(0))), false);
    w.runner.frames(2);
    c.StartLegsAnimation();
    w.runner.world().time().deltaTime = eng::HeadlessRunner::frameTime;
    const auto what = state.range(1);
    float angle = 0;
    for (auto _ : state) {
        angle += 0.05f;
        if (what & 1) c.Move({std::cos(angle), std::sin(angle)});
        if (what & 2) {
            glm::vec3 p = c.root->localPosition();
            p.z = c.animateHeight;
            c.root->setLocalPosition(p);
        }
        if (what & 4)
            for (auto& leg : c.legsAnimation)
                leg->update();
    }
    benchmark::DoNotOptimize(c.model->position());
    state.SetLabel(std::to_string(c.legsAnimation.size()) + " legs, " +
                   std::to_string(o.getComponentsInChildren<eng::Component>(true).size()) +
                   " components");
}
BENCHMARK(BM_CreatureMoveLiftLegs)
    ->ArgsProduct({{12, 2}, {7, 1, 2, 4}})
    ->ArgNames({"parts", "what"})
    ->Unit(benchmark::kNanosecond);

// The same creature's whole frame in a world of its own (physics step, every part's clips,
// routines), for scale.
void BM_CreatureWholeFrame(benchmark::State& state) {
    ContentWorld w;
    eng::SceneObject& o = eng::instantiate(*w.templates.player);
    auto& p = *o.getComponent<Player>();
    CreatureLoader::Fill(p, twelveParts(), false);
    w.runner.frames(2);
    float angle = 0;
    for (auto _ : state) {
        angle += 0.05f;
        p.Move({std::cos(angle), std::sin(angle)});
        w.runner.world().step(eng::HeadlessRunner::frameTime);
    }
}
BENCHMARK(BM_CreatureWholeFrame)->Unit(benchmark::kMicrosecond);

// A new creature from its template dressed with twelve parts: body shape, mouth, parts with
// their mirror copies, held parts hung on their holders, legs found.
void BM_DressTwelveParts(benchmark::State& state) {
    ContentWorld w;
    const CreatureLoader::Record record = twelveParts();
    for (auto _ : state) {
        state.PauseTiming();
        eng::SceneObject& o = eng::instantiate(*w.templates.creature);
        Creature& c = *o.getComponent<Creature>();
        state.ResumeTiming();
        CreatureLoader::Fill(c, record, false);
        state.PauseTiming();
        w.runner.world().destroyImmediate(o);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DressTwelveParts)->Unit(benchmark::kMicrosecond);

// The same with the instantiation of the creature itself.
void BM_InstantiateAndDressTwelveParts(benchmark::State& state) {
    ContentWorld w;
    const CreatureLoader::Record record = twelveParts();
    for (auto _ : state) {
        eng::SceneObject& o = eng::instantiate(*w.templates.creature);
        CreatureLoader::Fill(*o.getComponent<Creature>(), record, false);
        state.PauseTiming();
        w.runner.world().destroyImmediate(o);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateAndDressTwelveParts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
