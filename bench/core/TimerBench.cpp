// Delayed destroys: 10,000 pending at once, due over one second in shuffled order, in a world
// that has run such rounds before (as a game does; a fresh world's first round mostly measures
// page faults). The same objects destroyed without a delay, in the same order and frames, give
// the teardown's own cost, so the summary can show the timers' share of scheduling and firing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "Summaries.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/core/Core.hpp"

using namespace eng;

namespace {

constexpr int kCount = 10000;
constexpr int kFrames = 32;  // past the longest delay

struct Piece : ComponentOf<Piece> {};

// The delays of the destroys, seconds, the same every run.
std::vector<float> destroyDelays() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> delay(0.01f, 1.0f);
    std::vector<float> delays;
    for (int i = 0; i < kCount; ++i)
        delays.push_back(delay(rng));
    return delays;
}

class DestroyRounds {
public:
    DestroyRounds() {
        delays_ = destroyDelays();
        byDue_.resize(kCount);
        for (int i = 0; i < kCount; ++i)
            byDue_[i] = i;
        std::stable_sort(byDue_.begin(), byDue_.end(),
                         [&](int a, int b) { return delays_[a] < delays_[b]; });
        // Warm the world's storage, timer wheel included, with a few rounds of each kind.
        for (int i = 0; i < 5; ++i) {
            populate();
            schedule();
            run();
            populate();
            runDestroyingByHand();
        }
    }

    // 10,000 fresh objects, each with one component.
    void populate() {
        objects_.clear();
        for (int i = 0; i < kCount; ++i) {
            SceneObject& o = world().create("o");
            o.addComponent<Piece>();
            objects_.push_back(&o);
        }
        runner_.frames(1);
    }
    void schedule() {
        for (int i = 0; i < kCount; ++i)
            world().destroy(*objects_[i], delays_[i]);
    }
    void run() { runner_.frames(kFrames); }
    // Without timers: each frame destroys what would have come due in it, then steps.
    void runDestroyingByHand() {
        const double start = world().time().time;
        size_t next = 0;
        for (int f = 1; f <= kFrames; ++f) {
            const double due = start + f * HeadlessRunner::frameTime;
            for (; next < byDue_.size() && start + delays_[byDue_[next]] <= due; ++next)
                world().destroy(*objects_[byDue_[next]]);
            world().step(HeadlessRunner::frameTime);
        }
    }
    // Frees the objects at once, leaving their timers to fire at nothing.
    void freeObjects() {
        for (SceneObject* o : objects_)
            world().destroyImmediate(*o);
    }

private:
    World& world() { return runner_.world(); }
    HeadlessRunner runner_;
    std::vector<SceneObject*> objects_;
    std::vector<float> delays_;
    std::vector<int> byDue_;  // object indices, earliest delay first
};

void perDestroy(benchmark::State& state) {
    state.counters["per_destroy"] = benchmark::Counter(
        kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Scheduling 10,000 delayed destroys and the frames in which they all fire, teardown included.
void BM_DelayedDestroy10000(benchmark::State& state) {
    DestroyRounds rounds;
    for (auto _ : state) {
        state.PauseTiming();
        rounds.populate();
        state.ResumeTiming();
        rounds.schedule();
        rounds.run();
    }
    perDestroy(state);
}
BENCHMARK(BM_DelayedDestroy10000)->Unit(benchmark::kMillisecond);

// The same objects destroyed without a delay in the same frames: the teardown alone.
void BM_Destroy10000(benchmark::State& state) {
    DestroyRounds rounds;
    for (auto _ : state) {
        state.PauseTiming();
        rounds.populate();
        state.ResumeTiming();
        rounds.runDestroyingByHand();
    }
    perDestroy(state);
}
BENCHMARK(BM_Destroy10000)->Unit(benchmark::kMillisecond);

// The queue alone, without the objects: scheduling 10,000 delayed destroys and firing them over
// the frames in which they come due, in a queue that has done so before.
class QueueRounds {
public:
    QueueRounds() {
        delays_ = destroyDelays();
        for (int i = 0; i < 5; ++i) {  // a turn of the wheel, so its buckets are warm
            schedule();
            fire();
        }
    }
    void schedule() {
        for (int i = 0; i < kCount; ++i) {
            TimerQueue::Timer t;
            t.target = Handle{static_cast<uint32_t>(i + 1), 1};
            t.targetIsObject = true;
            queue_.push(now_ + delays_[i], std::move(t));
        }
    }
    // Returns how many fired, so the work cannot be optimised away.
    int fire() {
        int fired = 0;
        for (int f = 0; f < kFrames; ++f) {
            now_ += HeadlessRunner::frameTime;
            queue_.fireDue(now_, [&](TimerQueue::Timer& t) { fired += t.targetIsObject; });
        }
        return fired;
    }

private:
    TimerQueue queue_;
    std::vector<float> delays_;
    double now_ = 0;
};

void BM_TimerQueue10000(benchmark::State& state) {
    QueueRounds rounds;
    for (auto _ : state) {
        rounds.schedule();
        benchmark::DoNotOptimize(rounds.fire());
    }
    state.counters["per_timer"] = benchmark::Counter(
        kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TimerQueue10000)->Unit(benchmark::kMicrosecond);

struct Caller : ComponentOf<Caller> {};

// 10,000 components, each with a call pending, go together: no teardown scans the queue.
void BM_TeardownWithPendingInvokes10000(benchmark::State& state) {
    HeadlessRunner runner;
    World& w = runner.world();
    for (auto _ : state) {
        state.PauseTiming();
        SceneObject& root = w.create("root");
        for (int i = 0; i < kCount; ++i) {
            auto& c = w.create("c", &root.node()).addComponent<Caller>();
            c.invoke([] {}, 5.0f + i * 1e-4f);
        }
        runner.frames(1);
        state.ResumeTiming();
        w.destroy(root);
        runner.frames(1);
    }
    state.counters["per_component"] = benchmark::Counter(
        kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TeardownWithPendingInvokes10000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace corebench {

void printTimerSummary() {
    DestroyRounds rounds;
    QueueRounds queue;
    double schedule = 1e30, fire = 1e30, byHand = 1e30, fireGone = 1e30;
    double queuePush = 1e30, queueFire = 1e30;
    for (int round = 0; round < 9; ++round) {
        rounds.populate();
        double t0 = cpuUs();
        rounds.schedule();
        schedule = std::min(schedule, cpuUs() - t0);
        t0 = cpuUs();
        rounds.run();
        fire = std::min(fire, cpuUs() - t0);

        rounds.populate();
        t0 = cpuUs();
        rounds.runDestroyingByHand();
        byHand = std::min(byHand, cpuUs() - t0);

        rounds.populate();
        rounds.schedule();
        rounds.freeObjects();
        t0 = cpuUs();
        rounds.run();
        fireGone = std::min(fireGone, cpuUs() - t0);

        t0 = cpuUs();
        queue.schedule();
        queuePush = std::min(queuePush, cpuUs() - t0);
        t0 = cpuUs();
        benchmark::DoNotOptimize(queue.fire());
        queueFire = std::min(queueFire, cpuUs() - t0);
    }
    const double ns = 1000.0 / kCount;
    std::printf("\n%d delayed destroys due over a second, CPU time, best of 9 interleaved rounds\n",
                kCount);
    std::printf("  scheduling                     %7.1f ns each\n", schedule * ns);
    std::printf("  firing, teardown included      %7.1f ns each\n", fire * ns);
    std::printf("  same frames, destroyed by hand %7.1f ns each (the teardown alone)\n",
                byHand * ns);
    std::printf("  firing, targets already gone   %7.1f ns each\n", fireGone * ns);
    std::printf("  timers' share, schedule + fire %7.1f ns each\n",
                (schedule + fire - byHand) * ns);
    std::printf("  the queue alone: scheduling    %7.1f ns each\n", queuePush * ns);
    std::printf("  the queue alone: firing        %7.1f ns each   together %.1f (bound 100)\n",
                queueFire * ns, (queuePush + queueFire) * ns);
}

}  // namespace corebench
