/*
 * Plays the game through the input system. In a running stage the pilot picks a goal when one is
 * due, steers toward it around blocked cells and dangers, and queues axis values as a player's
 * keys would. Choose sets the goal and the places to avoid; Steer reads them and, through
 * CheckProgress, may drop the goal so that the next update chooses again. Once the stage is over,
 * EndOfStage records the result and then revives, presses a button or quits. AutoplaySystem
 * creates the editor's pilot or the stage's pilot at the start of a frame, depending on the active
 * scene.
 */
#include "diagnostics/autoplay/Autoplay.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/rotate_vector.hpp>

#include "content/game/GameScene.hpp"
#include "core/Extension.hpp"
#include "core/Info.hpp"
#include "core/Library.hpp"
#include "core/Scene.hpp"
#include "diagnostics/autoplay/EnemyBodies.hpp"
#include "diagnostics/autoplay/PressOnScreen.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "play/creature/Player.hpp"
#include "play/food/Carrion.hpp"
#include "play/food/Meat.hpp"
#include "play/food/Plant.hpp"
#include "play/stage/Controller.hpp"

namespace diagnostics {

namespace {

// Goals dropped for not coming closer are left alone this long.
constexpr double droppedSeconds = 20.0;
// Frames of a random heading after a goal was dropped, to come free of what held the body.
constexpr int shakeFrames = 12;

// Tries each concrete food type in turn; a component of another type counts as not poisonous.
bool poisonousFood(eng::Component& food) {
    if (auto* p = dynamic_cast<Plant*>(&food)) return p->food.poison;
    if (auto* m = dynamic_cast<Meat*>(&food)) return m->food.poison;
    if (auto* c = dynamic_cast<Carrion*>(&food)) return c->food.poison;
    return false;
}

// The state must start at a value other than 0: shifts and xors turn 0 into 0 again, so every draw
// would be 0.
uint32_t nextRandom(uint32_t& state) {
    // xorshift32: the pilot's own numbers, so steering never shifts the game's random draws.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

void Autoplay::update() {
    eng::World& w = world();
    const uint64_t frame = w.time().frameCount;
    if (!started_) {
        started_ = true;
        startFrame_ = frame;
        if (stats) {
            stats->outcome = "running";
            stats->frames = 0;
            stats->dna = 0;
        }
    }
    Controller* controller = Library::get().controller.get();
    Player* player = Library::get().player.get();
    if (!controller || !player) return;

    // A key pressed is let go of even when the stage pauses or ends meanwhile.
    ReleaseAbilityKey(*player);
    // A rise in DNA since the last update counts as one meal whatever its size. This stands before
    // the outcome check so that the meal that ends a stage is counted too.
    if (controller->DNA > lastDna_ && stats) ++stats->foodEaten;
    lastDna_ = controller->DNA;
    if (stats) stats->dna = controller->DNA;
    if (controller->outcome() != Controller::Outcome::Playing) {
        EndOfStage();
        return;
    }
    // A revival hands the stage back.
    if (ended_ && stats) ++stats->revivals;
    // Cleared so that a second end of the same stage is recorded and waited for afresh, with its
    // button press starting from the first step.
    ended_ = false;
    pressStep_ = 0;
    if (CloseSponsoredBreak()) return;
    if (stats) {
        stats->outcome = "running";
        stats->frames = frame - startFrame_;
    }
    if (Info::get().pause) return;

    const glm::vec2 at = Extension::ToVector2(player->GetPosition());
    IFood* food = hasGoal_ && goal_.food ? dynamic_cast<IFood*>(goal_.food.get()) : nullptr;
    // Food that can no longer be taken forces a new choice at once. A goal without food, such as a
    // wander target, waits for its regular turn.
    const bool goalGone = hasGoal_ && goal_.food && (!food || !MayTake(*player, *food));
    if (--framesToChoice_ <= 0 || goalGone || !hasGoal_) {
        Choose(*player, at);
        framesToChoice_ = framesPerChoice;
    }
    Send(Steer(*player, at));
    UseAbilities(*player, at);
}

// Carrion is left to its own IsEatable, while meat and plants must also match the player's diet.
bool Autoplay::MayTake(Player& player, IFood& food) const {
    if (auto* carrion = dynamic_cast<Carrion*>(&food)) return carrion->IsEatable(player);
    if (dynamic_cast<Meat*>(&food)) return player.meatEater && food.IsEatable(player);
    if (dynamic_cast<Plant*>(&food)) return !player.meatEater && food.IsEatable(player);
    return false;
}

bool Autoplay::WasDropped(const eng::Component& food) const {
    for (const Dropped& d : dropped_)
        if (d.food == &food) return true;
    return false;
}

void Autoplay::Choose(Player& player, glm::vec2 at) {
    eng::World& w = world();
    const double now = w.time().time;
    std::erase_if(dropped_, [now](const Dropped& d) { return !d.food || d.until <= now; });
    // Must come before the Distance lookups below, which count their steps from this cell.
    paths_.Spread(GridPaths::CellOf(at));

    const EnemyBodies enemies = enemyBodies();
    const std::vector<Danger> dangers = Dangers(player);
    const Perception seen = Perception::Now(player, options.omniscient);
    // A negative severity means not poisoned, so poison is taken only by a player who is not
    // poisoned yet and has more than poisonHealth left.
    const bool poisonFits = player.poisoningSeverity < 0 && player.health > poisonHealth;
    // The fair pilot takes poisonous food only when it knows of nothing else to eat.
    const int poisonScore = options.omniscient ? poisonDetour : 100000;

    int bestScore = INT_MAX;
    Goal best;
    const auto consider = [&](eng::Component& component, IFood& food) {
        if (!MayTake(player, food) || WasDropped(component)) return;
        const glm::vec2 where = food.GetPosition();
        if (!KnowsFood(seen, component, where)) return;
        const glm::ivec2 cell = GridPaths::CellOf(where);
        int steps = paths_.Distance(cell);
        glm::ivec2 reach = cell;
        if (steps < 0)  // food at a shore or under a trunk: reached from beside it
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const int d = paths_.Distance(cell + glm::ivec2(dx, dy));
                    // A neighbour costs one step more than its own distance. With neighbours at 7
                    // and 5 steps, steps ends as 6 and reach as the neighbour at 5.
                    if (d >= 0 && (steps < 0 || d + 1 < steps)) {
                        steps = d + 1;
                        reach = cell + glm::ivec2(dx, dy);
                    }
                }
        if (steps < 0) return;
        int score = steps;
        if (poisonousFood(component)) {
            if (!poisonFits) return;
            score += poisonScore;
        }
        // Food beside a danger, or that a chaser stands nearer to than the pilot, is left for
        // later while other food is about.
        for (const Danger& d : dangers) {
            // Penalties add up over the dangers and only raise the score, so threatened food can
            // still win when nothing better is known. Food 12 steps away beside one danger scores
            // 12 + 2 * poisonDetour.
            const float fromDanger = glm::distance(d.at, where);
            if (fromDanger < fleeDistance)
                score += 2 * poisonDetour;
            else if (d.chasing && fromDanger < glm::distance(at, where))
                score += poisonDetour;
        }
        // The lowest score wins; on a tie the food considered first stays.
        if (score < bestScore) {
            bestScore = score;
            best = {&component, reach, where};
        }
    };
    if (player.meatEater) {
        for (Meat* m : w.findObjectsOfType<Meat>())
            consider(*m, *m);
        for (const auto* list : {&enemies.meatEaters, &enemies.plantEaters})
            for (Creature* c : *list)
                if (Carrion* carrion = c->carrion.get()) consider(*carrion, *carrion);
    } else {
        for (Plant* p : w.findObjectsOfType<Plant>())
            consider(*p, *p);
    }

    const bool sameGoal = hasGoal_ && best.food && best.food == goal_.food;
    const bool wandering = hasGoal_ && !goal_.food;
    if (best.food) {
        goal_ = best;
    } else if (!wandering || glm::distance(at, goal_.at) < 2.0f) {
        // A wander target is kept until the pilot is within 2 units of it; otherwise each choice
        // would send it off in another direction.
        goal_.food = nullptr;
        goal_.cell = paths_.FarCell(10, nextRandom(random_));
        goal_.at = GridPaths::CentreOf(goal_.cell);
    }
    // Choosing the same food again keeps the progress record. Resetting it at each regular choice
    // could keep the stuck count from ever reaching stuckFrames.
    if (!hasGoal_ || !(sameGoal || (wandering && !best.food))) {
        bestDistance_ = glm::distance(at, goal_.at);
        framesWithoutProgress_ = 0;
    }
    hasGoal_ = true;

    // The mouth bites whatever it touches: poisonous food on the way, other than the goal, is
    // walked around.
    avoid_.clear();
    const auto avoidIfPoisonous = [&](eng::Component& component, IFood& food) {
        if (&component == goal_.food.get() || !poisonousFood(component)) return;
        const glm::vec2 where = food.GetPosition();
        if (glm::distance(where, at) < avoidRange && food.IsEatable(player))
            avoid_.push_back(where);
    };
    if (player.meatEater)
        for (Meat* m : w.findObjectsOfType<Meat>())
            avoidIfPoisonous(*m, *m);
    else
        for (Plant* p : w.findObjectsOfType<Plant>())
            avoidIfPoisonous(*p, *p);
    if (!options.omniscient && !player.webWalker) AvoidWebs(seen, at);
}

// Looks 0.9 and 1.8 units ahead, the same two points at which FreeDirection tests for blocked
// cells.
bool Autoplay::Avoided(glm::vec2 at, glm::vec2 dir) const {
    for (const glm::vec2 p : avoid_)
        for (const float s : {0.9f, 1.8f})
            if (glm::distance(at + dir * s, p) < avoidRadius) return true;
    return false;
}

// Tries the wanted heading, then turns of 25 degrees to alternating sides (+25, -25, +50 and so on
// up to 175), so the smallest turn that is free wins. If all fifteen headings fail, the wanted one
// is returned and the body keeps pushing. A zero vector has no heading to normalize and comes back
// as zero, which means standing still.
glm::vec2 Autoplay::FreeDirection(glm::vec2 at, glm::vec2 wanted) const {
    if (glm::length(wanted) < 1e-6f) return {0, 0};
    wanted = glm::normalize(wanted);
    for (int k = 0; k <= 7; ++k)
        for (int side : {1, -1}) {
            if (k == 0 && side < 0) continue;
            const glm::vec2 dir = glm::rotate(wanted, glm::radians(25.0f * float(k * side)));
            if (!GridPaths::Blocked(GridPaths::CellOf(at + dir * 0.9f)) &&
                !GridPaths::Blocked(GridPaths::CellOf(at + dir * 1.8f)) && !Avoided(at, dir))
                return dir;
        }
    return wanted;
}

glm::vec2 Autoplay::Steer(Player& player, glm::vec2 at) {
    const glm::vec2 away = Flight(at, Dangers(player));
    // Flight goes before the goal. Returning here also skips CheckProgress, so frames spent
    // fleeing do not count as being stuck.
    if (away != glm::vec2(0)) return FreeDirection(at, away);
    if (!hasGoal_) return {0, 0};
    IFood* food = goal_.food ? dynamic_cast<IFood*>(goal_.food.get()) : nullptr;
    // The food may have moved since it was chosen, so its place is read again each frame;
    // goal_.cell, which the path below leads to, stays as chosen.
    if (food) goal_.at = food->GetPosition();
    CheckProgress(at);
    if (framesWithoutProgress_ < 0) {  // shaking free after a dropped goal
        const float a = glm::radians(float(nextRandom(random_) % 360));
        return FreeDirection(at, {std::cos(a), std::sin(a)});
    }

    // Straight at the goal while a body's width of ground toward it is clear, else along the
    // grid's path a few cells ahead.
    glm::vec2 aim = goal_.at;
    const glm::vec2 toGoal = goal_.at - at;
    const float length = glm::length(toGoal);
    bool clear = true;
    // On top of the goal there is no direction to divide out; clear stays true and the aim is the
    // goal itself.
    if (length > 1e-4f) {
        const glm::vec2 dir = toGoal / length;
        // At right angles to dir and 0.7 long: the middle and both edges of a strip 1.4 units wide
        // are tested every 0.5 units.
        const glm::vec2 side(-dir.y * 0.7f, dir.x * 0.7f);
        for (float s = 0.5f; s < length && clear; s += 0.5f)
            for (const glm::vec2 off : {glm::vec2(0), side, -side})
                if (GridPaths::Blocked(GridPaths::CellOf(at + dir * s + off))) clear = false;
    }
    if (!clear) {
        const std::vector<glm::ivec2> path = paths_.PathTo(goal_.cell);
        // Skips the leading cells closer than 2.5 units, then aims one cell further. With cells at
        // 0.5, 1.5, 2.6 and 3.6 units, i stops at 2 and the aim is the last cell. An empty path
        // leaves the aim at the goal.
        size_t i = 0;
        while (i + 1 < path.size() && glm::distance(at, GridPaths::CentreOf(path[i])) < 2.5f)
            ++i;
        if (!path.empty()) aim = GridPaths::CentreOf(path[std::min(i + 1, path.size() - 1)]);
    }
    return FreeDirection(at, aim - at);
}

void Autoplay::CheckProgress(glm::vec2 at) {
    if (framesWithoutProgress_ < 0) {
        ++framesWithoutProgress_;
        return;
    }
    const float d = glm::distance(at, goal_.at);
    // Only a gain of more than 1 unit over the best distance counts, so swaying on the spot does
    // not pass for progress. From a best of 10, 9.4 changes nothing, while 8.9 becomes the new
    // best and restarts the count.
    if (d < bestDistance_ - 1.0f) {
        bestDistance_ = d;
        framesWithoutProgress_ = 0;
        return;
    }
    if (++framesWithoutProgress_ < stuckFrames) return;
    // Only food is put on the list; a wander target has nothing to ban and is simply given up.
    if (goal_.food) dropped_.push_back({goal_.food, world().time().time + droppedSeconds});
    hasGoal_ = false;
    framesToChoice_ = 0;
    framesWithoutProgress_ = -shakeFrames;
}

void Autoplay::EndOfStage() {
    eng::World& w = world();
    // Runs once per ending, since later frames come back here while the delay and the button press
    // go on. Without the zero axes the last heading would stay held.
    if (!ended_) {
        ended_ = true;
        endedAt_ = w.time().unscaledTime;
        Send({0, 0});
        if (stats) {
            const bool won = Library::get().controller->outcome() == Controller::Outcome::Won;
            stats->outcome = won ? "won" : "lost";
            ++(won ? stats->stagesWon : stats->stagesLost);
            stats->frames = w.time().frameCount - startFrame_;
            const Player* player = Library::get().player.get();
            stats->poisonedAtEnd = player && player->poisoningSeverity >= 0;
        }
    }
    // Measured in unscaled time, so the delay also runs out while game time is slowed or stopped.
    if (w.time().unscaledTime - endedAt_ < options.endDelay) return;
    if (options.revive && Revive()) return;
    if (options.playOn || options.toEditor) {
        PressButton(options.toEditor ? "Editor" : "Restart");
    } else if (options.quit && pressStep_ == 0) {
        // Doubles as the mark that quitting was asked for, so quit is called once for this ending.
        pressStep_ = 1;
        options.quit();
    }
}

void Autoplay::PressButton(const char* name) {
    // Pressed as a person presses it: the pointer goes down and up over the button's centre.
    auto* input = world().system<eng::Input>();
    Controller* controller = Library::get().controller.get();
    if (!input || !controller || !controller->gameOver || !Info::get().canvas) return;
    eng::Node* button = controller->gameOver->node().findBelow(name);
    auto* canvas = Info::get().canvas->object().getComponent<eng::ui::Canvas>();
    if (!button || !canvas) return;
    // The early returns above leave pressStep_ alone, so the sequence advances only on frames when
    // the button could be pressed.
    pressOnScreen(*input, *canvas, *button, pressStep_);
    // Pressed again every two seconds should a press be lost.
    pressStep_ = (pressStep_ + 1) % 60;
}

void Autoplay::Send(glm::vec2 axes) {
    // An axis keeps its value until the next event, so equal values are not queued again.
    // sentOnce_ lets the first pair through even if it equals the initial sent_, and both are set
    // only once an input system is found, so a failed send is tried again.
    if (sentOnce_ && axes == sent_) return;
    auto* input = world().system<eng::Input>();
    if (!input) return;
    sentOnce_ = true;
    sent_ = axes;
    eng::InputEvent e;
    e.type = eng::InputEvent::Type::Axis;
    e.name = "Horizontal";
    e.value = axes.x;
    input->queue(e);
    e.name = "Vertical";
    e.value = axes.y;
    input->queue(e);
}

void AutoplaySystem::beginFrame(eng::World& world) {
    // Once a stage has been played, the editor is no longer handled here and falls through to the
    // branch below, which asks to quit once.
    if (world.activeScene() == static_cast<int>(SceneName::CreatureEditor) && !played_) {
        if (shopper_) return;
        auto& shopper = world.create("EditorPilot").addComponent<EditorPilot>();
        shopper.defeats = options_.defeats;
        shopper.stats = &stats_;
        shopper_ = &shopper;
        return;
    }
    if (world.activeScene() != content::gameSceneIndex) {
        // Played on past the last stage, the game went back to the menu: nothing is left to
        // play, so the run ends there.
        if (played_ && !quitAsked_ && options_.quit) {
            quitAsked_ = true;
            options_.quit();
        }
        return;
    }
    if (pilot_) return;
    played_ = true;
    auto& pilot = world.create("Autoplay").addComponent<Autoplay>();
    pilot.options = options_;
    // The pilot writes straight into the system's stats_, so the counts of stages won and lost add
    // up over several pilots.
    pilot.stats = &stats_;
    pilot_ = &pilot;
}

AutoplaySystem& addAutoplay(eng::World& world, AutoplayOptions options) {
    // The cast relies on addSystem returning the very system it was given.
    return static_cast<AutoplaySystem&>(
        world.addSystem(std::make_unique<AutoplaySystem>(std::move(options))));
}

}  // namespace diagnostics
