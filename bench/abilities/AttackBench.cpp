// A stage frame with attackers: 11 creatures with claws, spikes and webs on the enemies' timers,
// 20 spikes in flight and 4 webs on the ground, against the same stage with the 11 creatures
// standing idle. The difference is what the attack abilities cost a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "abilities/Claw.hpp"
#include "abilities/Cobweb.hpp"
#include "abilities/Round.hpp"
#include "abilities/Shooting.hpp"
#include "abilities/Spiderweb.hpp"
#include "bench/support/BenchApp.hpp"
#include "bench/support/StageZeroApp.hpp"
#include "core/General.hpp"
#include "core/Library.hpp"
#include "core/Templates.hpp"
#include "engine/app/App.hpp"
#include "engine/core/World.hpp"
#include "play/creature/Player.hpp"
#include "record/Progress.hpp"

namespace {

// CPU seconds used by all threads of the process together. Time spent asleep or waiting does not
// count.
double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

constexpr int attackers = 11;
constexpr int roundsInFlight = 20;
// Must not exceed attackers, because topUp takes web n's owner from creatures[n].
constexpr int websOnGround = 4;

struct AttackStage {
    std::unique_ptr<eng::App> app;
    std::vector<Creature*> creatures;
    std::shared_ptr<Shooting::Data> spike = std::make_shared<Shooting::Data>();
    std::vector<eng::Ref<eng::SceneObject>> rounds, webs;
    // Runs on through the whole stage and picks each spike's starting point and direction, and
    // each top-up's shooter.
    int shot = 0;

    AttackStage() {
        // Each run is a new process's first stage: the shared templates are published anew.
        Templates::get().published = false;
        app = std::make_unique<eng::App>(bench::appConfig(true));
        if (!app->ok()) return;
        bench::registerStageZero(*app);
        app->world().loadSceneNow(content::gameSceneIndex);
        for (int i = 0; i < 30; ++i)
            app->frame();
        spike->damage = 0;  // the spikes fly and hit, but nobody dies of them
        spike->speed = 21;
    }
    bool ok() const { return app && app->ok(); }
    eng::World& world() { return app->world(); }

    glm::vec3 around(int i, float r) const {
        const glm::vec3 p =
            Library::get().player ? Library::get().player->GetPosition() : glm::vec3(0);
        const float a = 6.2831853f * float(i) / float(attackers);
        return {p.x + std::cos(a) * r, p.y + std::sin(a) * r, 0};
    }

    void addCreatures(bool armed) {
        eng::SceneObject* t = world().findTemplate("Creature");
        for (int i = 0; i < attackers && t; ++i) {
            auto* c = eng::instantiate(*t).getComponent<Creature>();
            c->SetPosition(around(i, 9));
            creatures.push_back(c);
            // Idle creatures are made and placed just like armed ones, so the two benchmarks
            // differ by the abilities and their projectiles alone.
            if (!armed) continue;
            c->abilities.push_back(std::make_unique<Claw>(*c, 2));
            c->abilities.push_back(std::make_unique<Cobweb>(*c, 2));
            // Covers every ability the creature holds, including those that came with the
            // template, and gives each its own routine.
            for (auto& a : c->abilities)
                c->startRoutine(a->UseAsEnemy());
        }
    }

    // What an enemy's frame does for its abilities: its movement step (a clawing one hits).
    void moveAll() {
        for (Creature* c : creatures)
            c->Move({0, 0});
    }

    // Keeps the spikes and the webs topped up, as enemies shooting on their timers would.
    void topUp() {
        Creature* shooter =
            creatures.empty() ? nullptr : creatures[size_t(shot) % creatures.size()];
        if (!shooter || !Templates::get().round) return;
        std::erase_if(rounds, [](const auto& r) { return !r || r->isDestroyed(); });
        while (rounds.size() < roundsInFlight) {
            eng::SceneObject& r = eng::instantiate(*Templates::get().round);
            rounds.emplace_back(&r);
            r.node().setPosition(around(shot, 7));
            const float a = float(shot) * 2.4f;
            r.getComponent<Round>()->Begin(*shooter, spike,
                                           {std::cos(a) * 21.0f, std::sin(a) * 21.0f, 0});
            ++shot;
        }
        if (!Templates::get().cobweb) return;
        Cobweb::Data data;
        data.timeOfLife = 1e6f;
        std::erase_if(webs, [](const auto& w) { return !w || w->isDestroyed(); });
        for (size_t n = webs.size(); n < websOnGround; ++n) {
            eng::SceneObject& w = eng::instantiate(*Templates::get().cobweb);
            webs.emplace_back(&w);
            w.getComponent<Spiderweb>()->Begin(*creatures[n], data);
            w.node().setPosition(around(int(n) * 3, 30));  // out of everyone's way
        }
    }
};

void run(benchmark::State& state, bool armed) {
    AttackStage stage;
    if (!stage.ok()) {
        state.SkipWithError(stage.app ? stage.app->error().c_str() : "no app");
        return;
    }
    stage.addCreatures(armed);
    // Sixty unmeasured frames doing the same work as the timed loop, so that measuring starts with
    // spikes already in flight and webs laid.
    for (int i = 0; i < 60; ++i) {
        if (armed) stage.topUp();
        stage.moveAll();
        stage.app->frame();
    }
    double spent = 0;
    for (auto _ : state) {
        const double t0 = cpuNow();
        // Inside the timed part on purpose: replacing spent spikes is part of what attackers cost.
        if (armed) stage.topUp();
        stage.moveAll();
        stage.app->frame();
        spent += cpuNow() - t0;
    }
    // Mean CPU time per frame: 1.8 s over 900 frames would read 2 ms.
    state.counters["cpu_ms"] = spent * 1e3 / double(state.iterations());
    state.counters["objects"] = double(stage.world().objectCount());
}

void BM_StageFrameIdleCreatures(benchmark::State& state) {
    run(state, false);
}
void BM_StageFrameAttackers(benchmark::State& state) {
    run(state, true);
}

}  // namespace

// A fixed count makes both benchmarks step the same number of frames, so their stages have run
// equally long when compared.
BENCHMARK(BM_StageFrameIdleCreatures)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_StageFrameAttackers)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK_MAIN();
