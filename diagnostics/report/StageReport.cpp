// The stage's and the enemies' parts of the run summary.
#include <algorithm>

#include "content/game/DefeatStory.hpp"
#include "core/Info.hpp"
#include "core/Library.hpp"
#include "diagnostics/autoplay/EnemyBodies.hpp"
#include "diagnostics/report/Report.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Text.hpp"
#include "map/MapCreator.hpp"
#include "play/creature/Creature.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/food/Bush.hpp"
#include "play/food/Carrion.hpp"
#include "play/food/Fruit.hpp"
#include "play/food/Meat.hpp"
#include "play/food/MushroomController.hpp"
#include "play/food/Plant.hpp"
#include "play/stage/Controller.hpp"
#include "play/stage/Initializer.hpp"
#include "record/Progress.hpp"

namespace diagnostics {

namespace {

// Playing leaves the switch for the return at the end, which also answers for a value outside the
// enumerators. With no default case, a compiler that checks switches can point out a newly added
// outcome.
const char* outcomeName(Controller::Outcome o) {
    switch (o) {
        case Controller::Outcome::Won:
            return "won";
        case Controller::Outcome::Lost:
            return "lost";
        case Controller::Outcome::Playing:
            break;
    }
    return "playing";
}

// The stage's templates of one kind: each one's name, its place in the full roster (-1 when
// the roster does not hold it) and the start size the stage gave it.
JsonObject stageTemplates(const std::vector<eng::Ref<eng::SceneObject>>& chosen,
                          const std::vector<eng::Ref<eng::SceneObject>>& roster) {
    // The three lists run in parallel, one entry in each per chosen template. A reference whose
    // object is gone still adds an entry ("", -1 and 0), so the indices keep matching.
    std::vector<std::string> names;
    std::vector<double> indices, sizes;
    for (const eng::Ref<eng::SceneObject>& t : chosen) {
        eng::SceneObject* o = t.get();
        names.push_back(o ? o->name() : "");
        const auto at = std::find(roster.begin(), roster.end(), t);
        // The index counts from 0, so the third template of the roster gives 2. The test of o
        // keeps an empty reference at -1 whatever the search found.
        indices.push_back(o && at != roster.end() ? double(at - roster.begin()) : -1.0);
        const Creature* c = o ? o->getComponentInChildren<Creature>(true) : nullptr;
        sizes.push_back(c ? double(c->startSize) : 0.0);
    }
    JsonObject out;
    out.set("names", names);
    out.set("indices", indices);
    out.set("startSizes", sizes);
    return out;
}

// What an enemy's food target is, named for the report; see Report.hpp.
std::string chaseName(IFood* target, const std::vector<Creature*>& enemies) {
    // A body is dealt with first and is named by its owner; a target that is not a Carrion goes on
    // to the Meat and Plant tests.
    if (!target) return "nothing";
    if (auto* carrion = dynamic_cast<Carrion*>(target)) {
        Creature* owner = carrion->creature.get();
        // The owner must be tested for null first: a body without an owner and a missing player
        // are both null, would compare equal, and the body would be reported as the player's.
        if (owner && owner == Library::get().player.get()) return "player";
        const auto at = std::find(enemies.begin(), enemies.end(), owner);
        // The number is the place in the list passed in, counted from 0. With three meat eaters
        // listed first, the second of them is "enemy 1" and the first plant eater is "enemy 3".
        if (at != enemies.end()) return "enemy " + std::to_string(at - enemies.begin());
        return "creature";
    }
    if (dynamic_cast<Meat*>(target)) return "meat";
    if (dynamic_cast<Plant*>(target)) return "plant";
    return "other";
}

}  // namespace

// Either the Controller or the Initializer is enough to make a stage section. Each value below
// therefore tests the object it comes from and falls back to a neutral one, such as 0 DNA or
// "playing", so the fields stay the same in number and order.
void reportStage(eng::World& world, JsonObject& out) {
    Controller* controller = world.findObjectOfType<Controller>();
    Initializer* init = world.findObjectOfType<Initializer>();
    if (!controller && !init) {
        out.setNull("stage");
        return;
    }
    JsonObject o;
    // The check above guarantees init here when there is no controller.
    const int stage = controller ? controller->stage : init->stage;
    o.set("stage", stage);
    o.set("land", MapCreator::Shared::get().landId);
    o.set("DNA", controller ? double(controller->DNA) : 0.0);
    // The banner's object is gone once its clip has played; its text is the stage's name.
    const eng::ui::Text* banner = init ? init->stageInfoText.get() : nullptr;
    o.set("banner", banner ? banner->text : Initializer::StageName(stage));
    o.set("paused", Info::get().pause);
    o.set("gameOver", Info::get().gameOver);
    o.set("outcome", controller ? outcomeName(controller->outcome()) : "playing");
    // With no controller, or with its window gone, the window counts as not shown and its text is
    // empty.
    eng::SceneObject* window = controller ? controller->gameOver.get() : nullptr;
    o.set("windowShown", window && window->activeSelf());
    const eng::ui::Text* message =
        window ? window->getComponentInChildren<eng::ui::Text>(true) : nullptr;
    o.set("windowText", message ? message->text : "");
    // Why the stage was lost: "" while it is not; the creature that dealt the blow, if one did.
    const bool lost = controller && controller->outcome() == Controller::Outcome::Lost;
    const char* cause = lost ? Harm::Word(controller->defeat.cause) : "";
    // Three cases meet here: a stage not lost gives "", a loss whose cause has a word gives that
    // word, and a loss whose word is empty gives "unknown". The first character is read directly,
    // so Harm::Word must return a string and not null.
    o.set("defeatCause", lost && !*cause ? "unknown" : cause);
    o.set("defeatBy", lost ? content::defeatBy(controller->defeat) : "");

    CreatureController* population = world.findObjectOfType<CreatureController>();
    // Serves for whichever side is missing, so the templates come out as empty arrays and not as
    // null. If just the Initializer is missing, the chosen templates are still listed, each with
    // index -1.
    static const std::vector<eng::Ref<eng::SceneObject>> none;
    // The chosen templates come from the population and the full roster from the Initializer, so
    // an index refers to the Initializer's list.
    o.set("meatTemplates", stageTemplates(population ? population->meatEnemies : none,
                                          init ? init->meatEnemies : none));
    o.set("plantTemplates", stageTemplates(population ? population->plantEnemies : none,
                                           init ? init->plantEnemies : none));
    o.set("probabilityOfWeakPlantEater",
          double(CreatureController::Shared::get().probabilityOfWeakPlantEater));
    o.set("enemyBoost", double(Info::get().enemyBoost));
    o.set("enemyAbilityLevel", Info::get().enemyAbilityLevel);
    o.set("controlType", Info::get().controlType);

    // Fruits and mushrooms are both fruits on cells; the mushrooms are the grower's.
    const MushroomController* grower = world.findObjectOfType<MushroomController>();
    int fruits = 0, mushrooms = 0;
    // The conditional picks which of the two counters to raise. Without a grower every one counts
    // as a fruit.
    for (const Fruit* f : world.findObjectsOfType<Fruit>())
        ++(grower && f->fruitController == grower ? mushrooms : fruits);
    o.set("plants", static_cast<int>(world.findObjectsOfType<Bush>().size()));
    o.set("fruits", fruits);
    o.set("mushrooms", mushrooms);
    // Null stands both for a map that reported no error and for a stage without an Initializer.
    if (init && init->mapError)
        o.set("mapError", init->mapError->Describe());
    else
        o.setNull("mapError");
    out.set("stage", o);
}

void reportEnemies(eng::World& world, JsonObject& out) {
    if (!world.findObjectOfType<CreatureController>()) {
        out.setNull("enemies");
        return;
    }
    const EnemyBodies bodies = enemyBodies();
    // Meat eaters go first, then plant eaters. This order is what "enemy N" counts in and what
    // "kinds", "sizes", "chasing" and "each" share, so the loop and chaseName must both use this
    // one list.
    std::vector<Creature*> all = bodies.meatEaters;
    all.insert(all.end(), bodies.plantEaters.begin(), bodies.plantEaters.end());
    Player* player = Library::get().player.get();
    JsonObject o;
    o.set("count", static_cast<int>(all.size()));
    o.set("meatEaters", static_cast<int>(bodies.meatEaters.size()));
    o.set("plantEaters", static_cast<int>(bodies.plantEaters.size()));
    std::vector<std::string> kinds, chasing;
    std::vector<double> sizes;
    std::vector<JsonObject> each;
    for (Creature* c : all) {
        const std::string kind = c->meatEater ? "meat" : "plant";
        const auto* enemy = dynamic_cast<const Enemy*>(c);
        // A creature that is not an Enemy has no target to ask for and is reported as chasing
        // nothing.
        const std::string chases = enemy ? chaseName(enemy->target.get(), all) : "nothing";
        kinds.push_back(kind);
        sizes.push_back(c->GetSize());
        chasing.push_back(chases);
        JsonObject e;
        e.set("kind", kind);
        e.set("size", c->GetSize());
        const glm::vec3 at = c->GetPosition();
        e.set("position", std::vector<double>{at.x, at.y});
        e.set("chases", chases);
        // Both questions go to the enemy's own body with the player as the other party. Without a
        // player or a body the answer is false, and the tests before the call keep it from
        // following a null.
        e.set("canEatPlayer", player && c->carrion && c->carrion->IsDangerous(*player));
        e.set("playerCanEat", player && c->carrion && c->carrion->IsEatable(*player));
        each.push_back(std::move(e));
    }
    o.set("kinds", kinds);
    o.set("sizes", sizes);
    o.set("chasing", chasing);
    o.set("each", each);
    out.set("enemies", o);
}

}  // namespace diagnostics
