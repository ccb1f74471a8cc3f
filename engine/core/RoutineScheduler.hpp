#pragma once
#include <vector>

#include "engine/core/Routine.hpp"

namespace eng {

class Component;
struct Time;

// Keeps every running routine and resumes each in the phase of the frame its wait belongs to.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    RoutineId start(Component& owner, Routine routine);
    // Runs a routine as a child of another, on the same component.
    RoutineId startChild(RoutineId parent, Routine routine);
    void stop(RoutineId id);
    void stopAll(Component& owner);
    bool isRunning(RoutineId id) const;
    size_t count() const { return entries_.size() - deadCount_; }

    // Frame phases.
    void resumeFixedStep();
    void resumeFrame();  // after update: next-frame, time and condition waits
    void resumeEndOfFrame();

private:
    enum class Phase { Fixed, Frame, EndOfFrame };
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        RoutineId id;
        uint64_t stamp;   // phase counter when it last suspended
        double deadline;  // for timed waits
        bool dead = false;
        bool running = false;
    };

    void resumePhase(Phase phase);
    bool ready(Entry& e, Phase phase, uint64_t phaseStamp) const;
    void resumeEntry(size_t index);
    void kill(Entry& e);
    void compact();
    Entry* find(RoutineId id);
    const Entry* find(RoutineId id) const;

    const Time& time_;
    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    uint64_t stamp_ = 1;
    size_t deadCount_ = 0;
    int depth_ = 0;  // nested resumes (a routine starting a child)
};

}  // namespace eng
