#pragma once

namespace eng {

class World;

// An engine service with its own place in the frame (input, physics, rendering, audio).
// Systems run in the order they were added.
class System {
public:
    virtual ~System() = default;
    virtual void beginFrame(World&) {}        // before anything else: input
    virtual void fixedStep(World&, float) {}  // the physics step
    virtual void afterFixedStep(World&) {}    // after each physics step and its routines
    virtual void render(World&) {}            // after lateUpdate
    // After end-of-frame routines, before the deferred destroys: trigger events are told here.
    virtual void endFrame(World&) {}
    virtual void sceneUnloaded(World&) {}  // the old scene's objects are gone
};

}  // namespace eng
