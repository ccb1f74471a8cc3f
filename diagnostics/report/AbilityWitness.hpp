#pragma once
#include <glm/vec2.hpp>

#include "diagnostics/report/Report.hpp"
#include "engine/core/System.hpp"

namespace diagnostics {

// Watches the player's abilities frame by frame and keeps what each was seen to do, so a
// scripted run can show through its report that an ability did its work and not only started.
// The report's "abilityEffects" (null without the watcher):
//   walkSpeed        fastest pace (units a second) with no movement ability running
//   runSpeed         fastest pace while running
//   jumpLift         highest the body rose above the ground while jumping
//   flightLift       the same while flying
//   framesUnder      frames spent underground, the body hidden, while digging
//   framesHidden     frames untouchable with the camouflage look on the body
//   clawHits         blows of the player's claws that landed on a creature
//   roundsInFlight   most of the player's spikes in the air at once
//   webs             most webs on the ground at once (anyone's)
//   bombsDropped     bombs the player laid
//   bombsWentOff     bombs blown up while still in the world (a bomb already gone bursts
//                    nothing and is not counted)
//   framesSonarShown frames the sonar panel was on the HUD
struct AbilityEffects {
    double walkSpeed = 0;
    double runSpeed = 0;
    double jumpLift = 0;
    double flightLift = 0;
    int framesUnder = 0;
    int framesHidden = 0;
    int clawHits = 0;
    int roundsInFlight = 0;
    int webs = 0;
    int bombsDropped = 0;
    int bombsWentOff = 0;
    int framesSonarShown = 0;
};

class AbilityWitness : public eng::System {
public:
    void endFrame(eng::World& world) override;
    // A new scene brings a new player: nothing of the old one's frames carries over.
    void sceneUnloaded(eng::World&) override {
        hadPlace_ = false;
        lastMover_ = nullptr;
        bombOut_ = false;
        bombThere_ = false;
    }
    const AbilityEffects& effects() const { return effects_; }

private:
    AbilityEffects effects_;
    bool hadPlace_ = false;
    glm::vec2 lastPlace_{0};
    const void* lastMover_ = nullptr;  // the movement ability of the last frame
    bool bombOut_ = false;
    bool bombThere_ = false;  // the bomb out last frame still had its object
};

// Adds the watcher to world, after its other systems.
AbilityWitness& addAbilityWitness(eng::World& world);

void reportAbilityEffects(eng::World& world, JsonObject& out);

}  // namespace diagnostics
