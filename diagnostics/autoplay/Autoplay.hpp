#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "diagnostics/autoplay/Dangers.hpp"
#include "diagnostics/autoplay/EditorPilot.hpp"
#include "diagnostics/autoplay/GridPaths.hpp"
#include "diagnostics/autoplay/Perception.hpp"
#include "engine/core/Core.hpp"
#include "engine/core/System.hpp"

class IFood;
class Player;

namespace diagnostics {

class JsonObject;

struct AutoplayOptions {
    // Press the window's Restart ("Next" after a win) a second after the stage ends, and play
    // on; otherwise the run ends there.
    bool playOn = false;
    // Press the window's Editor a second after the stage ends instead: the run goes on in the
    // creature editor (and ends there, as on leaving the Game scene).
    bool toEditor = false;
    // Ends the run (the App's quit); unset, the stage only stays ended.
    std::function<void()> quit;
    // Seconds of real time between the end of a stage and the quit or the press.
    float endDelay = 1.0f;
    // Knows every creature and food of the stage wherever it is, and runs only from those that
    // can eat it; otherwise it goes by what the screen and the sonar show and keeps off every
    // creature that can hurt it.
    bool omniscient = false;
    // Press the window's Revive after a defeat when the game offers it, sit through the
    // sponsored break and close it.
    bool revive = false;
    // Causes of earlier defeats (e.g. "poison"), for the editor's shop strategy.
    std::vector<std::string> defeats;
};

// What the autoplay has done so far, over every stage it played in this run.
struct AutoplayStats {
    std::string outcome = "running";  // of the stage played last: running, won or lost
    int stagesWon = 0;
    int stagesLost = 0;
    uint64_t frames = 0;  // of the stage played last, up to its end
    int foodEaten = 0;    // bites that filled the DNA bar, over all stages
    float dna = 0;        // of the stage played last
    // Abilities the pilot's key presses started, by name, over all stages.
    std::map<std::string, int> abilitiesUsed;
    int revivals = 0;            // of the stage played last
    bool poisonedAtEnd = false;  // the player was poisoned when the stage played last ended
    // The creature editor's shopping, when the run began there.
    int shopVisits = 0;
    int shopPointsBefore = 0;
    int shopPointsAfter = 0;
    std::vector<std::string> shopBought;   // what was bought, in order ("Running level 2")
    std::vector<std::string> shopRefused;  // rows the editor did not take
};

// The pilot of one Game scene: steers the player by the axes "Horizontal" and "Vertical",
// queued into the input as a stick would send them, so the stage sees what a person's stick
// does (the control scheme reads them and moves the creature once a frame).
//
// It walks the occupancy grid's paths (around water and mountains) to the nearest food it may
// eat, keeps off poisonous food while other food is near (and altogether while poisoned or
// weak), runs from creatures that can eat it along the most open way, leaves food such a
// creature stands near, hunts smaller creatures as a meat eater, and drops a target it has not
// come closer to for a while. Without food in sight it wanders to a far cell. The player's
// abilities it uses by their keys 1-4, as a person would, when the moment fits each.
class Autoplay : public eng::ComponentOf<Autoplay> {
public:
    AutoplayOptions options;
    AutoplayStats* stats = nullptr;  // the run's, kept by the system

    // Frames between two choices of target (and two spreads over the grid).
    static constexpr int framesPerChoice = 6;
    // A creature that may eat the player is fled while it is this close; one that chases the
    // player, from further off. Food this close to such a creature is left for later.
    static constexpr float fleeDistance = 10.0f;
    static constexpr float chaserFleeDistance = 16.0f;
    // Poisonous food is taken only when nothing else is this many cells nearer.
    static constexpr int poisonDetour = 25;
    // A poisonous bite costs up to 60 health over six seconds, and another one while poisoned
    // starts the count again: poisonous food is left alone while poisoned or at this health or
    // less.
    static constexpr float poisonHealth = 70.0f;
    // Poisonous food within this range (not the goal) is walked around by this much.
    static constexpr float avoidRange = 15.0f;
    static constexpr float avoidRadius = 1.3f;
    // Not 1 unit closer to its goal in this many frames: the goal is dropped for a while.
    static constexpr int stuckFrames = 75;

    // Seconds between two presses of one ability's key, and between two sonar sweeps.
    static constexpr double abilityPause = 1.0;
    static constexpr double sonarSeconds = 20.0;

    void update() override;

private:
    struct Goal {
        eng::Ref<eng::Component> food;  // null while wandering
        glm::ivec2 cell{0};
        glm::vec2 at{0};
    };
    struct Dropped {
        eng::Ref<eng::Component> food;
        double until = 0;
    };

    void Choose(Player& player, glm::vec2 at);
    // The dangers the pilot goes by this frame: all-knowing, every creature that may eat it;
    // otherwise those it perceives, and for a while those it saw leave the screen.
    const std::vector<Danger>& Dangers(Player& player);
    // Whether food there is known: seen now, shown by the sonar, or seen before.
    bool KnowsFood(const Perception& seen, const eng::Component& food, glm::vec2 where);
    // Webs in view are walked around as poisonous food is.
    void AvoidWebs(const Perception& seen, glm::vec2 at);
    bool MayTake(Player& player, IFood& food) const;
    bool WasDropped(const eng::Component& food) const;
    glm::vec2 Steer(Player& player, glm::vec2 at);
    // The heading away from the dangers worth fleeing (zero when there are none).
    glm::vec2 Flight(glm::vec2 at, const std::vector<Danger>& dangers) const;
    glm::vec2 FreeDirection(glm::vec2 at, glm::vec2 wanted) const;
    // Whether a step along dir brings the mouth onto food walked around.
    bool Avoided(glm::vec2 at, glm::vec2 dir) const;
    void CheckProgress(glm::vec2 at);
    void EndOfStage();
    // Presses the end-of-stage window's button of that name as a person would.
    void PressButton(const char* name);
    void Send(glm::vec2 axes);
    // After a defeat: presses Revive while the window offers it and waits for the video; false
    // when there is nothing (more) to wait for.
    bool Revive();
    // Presses the sponsored break's close button once the video has paid; true while it shows.
    bool CloseSponsoredBreak();
    // Presses the key of one ability whose moment has come; lets go of a held one first.
    void UseAbilities(Player& player, glm::vec2 at);
    bool AbilityFits(Player& player, const std::string& name, glm::vec2 at);
    void ReleaseAbilityKey(Player& player);

    struct Remembered {
        Danger danger;
        double until = 0;
    };
    GridPaths paths_;
    std::vector<Danger> dangers_;
    uint64_t dangersFrame_ = UINT64_MAX;
    std::vector<Remembered> rememberedDangers_;
    // By handle, never by address: a freed address comes back in another run's order.
    std::unordered_set<uint64_t> knownFood_;
    Goal goal_;
    bool hasGoal_ = false;
    std::vector<Dropped> dropped_;
    std::vector<glm::vec2> avoid_;  // poisonous food near the pilot that is not its goal
    int framesToChoice_ = 0;
    uint32_t random_ = 0x9e3779b9u;
    float bestDistance_ = 0;
    int framesWithoutProgress_ = 0;
    glm::vec2 sent_{0};
    bool sentOnce_ = false;
    uint64_t startFrame_ = 0;
    bool started_ = false;
    float lastDna_ = 0;
    bool ended_ = false;
    double endedAt_ = 0;
    int pressStep_ = 0;
    int closeStep_ = 0;
    int heldSlot_ = -1;  // the ability whose key is down
    uint64_t heldSince_ = 0;
    int heldUses_ = 0;  // its starts when the key went down
    std::array<double, 4> nextPress_{};
    double lastSonar_ = -sonarSeconds;
};

// Puts a pilot into every Game scene the world loads from now on (the scene is not told: the
// system notices the scene at the start of its first frame) and keeps the run's stats. A run
// that begins in the creature editor has it played too, by an EditorPilot, until Finish starts
// the stage. Once a Game scene was played, any other scene ends the run (options.quit).
class AutoplaySystem : public eng::System {
public:
    explicit AutoplaySystem(AutoplayOptions options) : options_(std::move(options)) {}

    void beginFrame(eng::World& world) override;
    const AutoplayStats& stats() const { return stats_; }
    const AutoplayOptions& options() const { return options_; }

private:
    AutoplayOptions options_;
    AutoplayStats stats_;
    eng::Ref<Autoplay> pilot_;
    eng::Ref<EditorPilot> shopper_;  // in a creature editor the run began in
    bool played_ = false;
    bool quitAsked_ = false;
};

// Adds the AutoplaySystem to world, after its other systems.
AutoplaySystem& addAutoplay(eng::World& world, AutoplayOptions options);

// The report's "autoplay": outcome, frames, foodEaten, dna, stagesWon, stagesLost,
// abilitiesUsed ({name: starts}), revivals, poisonedAtEnd, omniscient, and "editor" (the
// shopping: pointsBefore, pointsAfter, bought, refused; null when the run did not begin in the
// editor); null without autoplay.
void reportAutoplay(eng::World& world, JsonObject& out);

}  // namespace diagnostics
