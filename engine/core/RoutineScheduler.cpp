/*
 * Resumes suspended coroutines, each in the frame phase that its recorded wait belongs to. start
 * runs a routine at once up to its first wait; after that resumePhase walks the entries in id
 * order, asks ready about each and resumes those that are due. Ended or stopped routines are only
 * marked dead, and compact erases them after the outermost start or phase ends, so indices held by
 * outer calls stay valid.
 */
#include "engine/core/RoutineScheduler.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace eng {

Routine::promise_type::ChildAwait Routine::promise_type::await_transform(Routine child) {
    RoutineScheduler* s = scheduler;
    // Runs the child up to its first wait. If it ends there, the empty ChildAwait has no condition
    // and counts as ready, so the parent goes on without suspending.
    const RoutineId childId = s->startChild(id, std::move(child));
    if (!s->isRunning(childId)) return ChildAwait{};
    return ChildAwait{{WaitSpec::Kind::Until, 0, [s, childId] { return !s->isRunning(childId); }}};
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (!e.dead) e.handle.destroy();
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    const RoutineId id = nextId_++;
    h.promise().scheduler = this;
    h.promise().id = id;
    entries_.push_back(Entry{h, &owner, id, stamp_, 0});
    ++owner.routineCount_;
    ++depth_;
    resumeEntry(entries_.size() - 1);
    --depth_;
    if (depth_ == 0) compact();
    return id;
}

RoutineId RoutineScheduler::startChild(RoutineId parent, Routine routine) {
    Entry* p = find(parent);
    // Id 0 is never given out, so isRunning(0) is false and the awaiting routine does not wait.
    if (!p || p->dead) return 0;
    return start(*p->owner, std::move(routine));
}

RoutineScheduler::Entry* RoutineScheduler::find(RoutineId id) {
    // Entries stay in the order of their ids, so a binary search finds one.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, RoutineId v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::find(RoutineId id) const {
    return const_cast<RoutineScheduler*>(this)->find(id);
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    const Entry* e = find(id);
    return e && !e->dead;
}

void RoutineScheduler::kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    ++deadCount_;
    --e.owner->routineCount_;
    if (!e.running) e.handle.destroy();  // a running one is destroyed once it suspends
}

void RoutineScheduler::stop(RoutineId id) {
    if (Entry* e = find(id)) kill(*e);
}

void RoutineScheduler::stopAll(Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (auto& e : entries_)
        if (!e.dead && e.owner == &owner) kill(e);
}

void RoutineScheduler::resumeEntry(size_t index) {
    Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    h.resume();
    Entry& e = entries_[index];  // the vector may have grown meanwhile
    e.running = false;
    if (e.dead) {
        h.destroy();
        return;
    }
    if (h.done()) {
        // running is already false here, so kill destroys the finished frame at once.
        kill(e);
        return;
    }
    // Marks the phase it suspended in: a routine suspending in phase 7 gets stamp 7, so ready
    // refuses it until phase 8.
    e.stamp = stamp_;
    const WaitSpec& w = h.promise().wait;
    // The deadline counts from this suspension: wait(0.5) reached at time 10 is due in the first
    // frame phase at 10.5 or later.
    if (w.kind == WaitSpec::Kind::Seconds) e.deadline = time_.time + w.seconds;
    if (w.kind == WaitSpec::Kind::Realtime) e.deadline = time_.unscaledTime + w.seconds;
}

bool RoutineScheduler::ready(Entry& e, Phase phase, uint64_t phaseStamp) const {
    if (e.dead || e.running || e.stamp >= phaseStamp) return false;
    const WaitSpec& w = e.handle.promise().wait;
    using K = WaitSpec::Kind;
    switch (phase) {
        case Phase::Fixed:
            return w.kind == K::FixedStep;
        case Phase::EndOfFrame:
            return w.kind == K::EndOfFrame;
        case Phase::Frame:
            switch (w.kind) {
                case K::NextFrame:
                    return true;
                case K::Seconds:
                    return time_.time >= e.deadline;
                case K::Realtime:
                    return time_.unscaledTime >= e.deadline;
                case K::Until:
                    return !w.condition || w.condition();
                case K::While:
                    return !w.condition || !w.condition();
                default:
                    return false;
            }
    }
    return false;
}

void RoutineScheduler::resumePhase(Phase phase) {
    const uint64_t phaseStamp = ++stamp_;
    ++depth_;
    // Taken before the loop: routines started during it are appended past n and wait for a later
    // phase. Nothing is erased meanwhile because depth_ is above 0.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i)
        if (ready(entries_[i], phase, phaseStamp)) resumeEntry(i);
    --depth_;
    if (depth_ == 0) compact();
}

void RoutineScheduler::resumeFixedStep() {
    resumePhase(Phase::Fixed);
}
void RoutineScheduler::resumeFrame() {
    resumePhase(Phase::Frame);
}
void RoutineScheduler::resumeEndOfFrame() {
    resumePhase(Phase::EndOfFrame);
}

void RoutineScheduler::compact() {
    if (deadCount_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    deadCount_ = 0;
}

}  // namespace eng
