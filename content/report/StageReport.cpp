// The stage's and the enemies' parts of the run summary.
#include <algorithm>

#include "content/autoplay/EnemyBodies.hpp"
#include "content/report/Report.hpp"
#include "core/Info.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Text.hpp"
#include "map/MapCreator.hpp"
#include "play/creature/Creature.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/food/Bush.hpp"
#include "play/food/Fruit.hpp"
#include "play/food/MushroomController.hpp"
#include "play/stage/Controller.hpp"
#include "play/stage/Initializer.hpp"
#include "record/Progress.hpp"

namespace content {

namespace {

// Playing leaves the switch for the final return, which also catches a value outside the
// enumerators.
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
    // The three arrays run in parallel, with one entry per chosen template. A reference whose
    // object is gone still gets its entry, as an empty name, index -1 and size 0, so the positions
    // stay aligned.
    std::vector<std::string> names;
    std::vector<double> indices, sizes;
    for (const eng::Ref<eng::SceneObject>& t : chosen) {
        eng::SceneObject* o = t.get();
        names.push_back(o ? o->name() : "");
        const auto at = std::find(roster.begin(), roster.end(), t);
        // The test on o keeps an empty reference from matching an empty one in the roster. A
        // template found third in the roster gets index 2.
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

}  // namespace

void reportStage(eng::World& world, JsonObject& out) {
    Controller* controller = world.findObjectOfType<Controller>();
    Initializer* init = world.findObjectOfType<Initializer>();
    // Either object alone is enough for a stage report, so every later use of controller or init
    // has to allow for null.
    if (!controller && !init) {
        out.setNull("stage");
        return;
    }
    JsonObject o;
    // A win has already moved the record on to the next stage.
    const bool won = controller && controller->outcome() == Controller::Outcome::Won;
    // With the record at mission 5 after a win, the stage just played is reported as 4. When
    // gameComplited is set, nothing is taken off.
    const int stage = Progress::mission - (won && !controller->gameComplited ? 1 : 0);
    o.set("stage", stage);
    o.set("land", MapCreator::landId);
    o.set("DNA", controller ? double(controller->DNA) : 0.0);
    // The banner's object is gone once its clip has played; its text is the stage's name.
    const eng::ui::Text* banner = init ? init->stageInfoText.get() : nullptr;
    o.set("banner", banner ? banner->text : Initializer::StageName(stage));
    o.set("paused", Info::pause);
    o.set("gameOver", Info::gameOver);
    o.set("outcome", controller ? outcomeName(controller->outcome()) : "playing");
    eng::SceneObject* window = controller ? controller->gameOver.get() : nullptr;
    o.set("windowShown", window && window->activeSelf());
    const eng::ui::Text* message =
        window ? window->getComponentInChildren<eng::ui::Text>(true) : nullptr;
    o.set("windowText", message ? message->text : "");

    CreatureController* population = world.findObjectOfType<CreatureController>();
    // A shared empty vector stands in for a missing population or initializer. Without a
    // population the template arrays are empty; without an initializer every index is -1.
    static const std::vector<eng::Ref<eng::SceneObject>> none;
    o.set("meatTemplates", stageTemplates(population ? population->meatEnemies : none,
                                          init ? init->meatEnemies : none));
    o.set("plantTemplates", stageTemplates(population ? population->plantEnemies : none,
                                           init ? init->plantEnemies : none));
    o.set("probabilityOfWeakPlantEater", double(CreatureController::probabilityOfWeakPlantEater));
    o.set("enemyBoost", double(Info::enemyBoost));
    o.set("enemyAbilityLevel", Info::enemyAbilityLevel);
    o.set("controlType", Info::controlType);

    // Fruits and mushrooms are both fruits on cells; the mushrooms are the grower's.
    const MushroomController* grower = world.findObjectOfType<MushroomController>();
    int fruits = 0, mushrooms = 0;
    // The conditional yields one of the two counters itself, and the increment applies to it.
    // Without a grower every fruit counts as a fruit.
    for (const Fruit* f : world.findObjectsOfType<Fruit>())
        ++(grower && f->fruitController == grower ? mushrooms : fruits);
    o.set("plants", static_cast<int>(world.findObjectsOfType<Bush>().size()));
    o.set("fruits", fruits);
    o.set("mushrooms", mushrooms);
    if (init && init->mapError)
        o.set("mapError", init->mapError->Describe());
    else
        o.setNull("mapError");
    // Setting o stores its text as it is at this moment, so every field of the stage must be in
    // place before this line.
    out.set("stage", o);
}

void reportEnemies(eng::World& world, JsonObject& out) {
    if (!world.findObjectOfType<CreatureController>()) {
        out.setNull("enemies");
        return;
    }
    const EnemyBodies bodies = enemyBodies();
    JsonObject o;
    o.set("count", static_cast<int>(bodies.meatEaters.size() + bodies.plantEaters.size()));
    o.set("meatEaters", static_cast<int>(bodies.meatEaters.size()));
    o.set("plantEaters", static_cast<int>(bodies.plantEaters.size()));
    std::vector<std::string> kinds;
    std::vector<double> sizes;
    for (const auto* list : {&bodies.meatEaters, &bodies.plantEaters})
        for (const Creature* c : *list) {
            kinds.push_back(c->meatEater ? "meat" : "plant");
            sizes.push_back(c->GetSize());
        }
    o.set("kinds", kinds);
    o.set("sizes", sizes);
    // TODO(enemy): who chases whom needs the enemy's own target, which the enemy class keeps;
    // until it exists every entry is unknown. This is the one place to fill it in.
    o.set("chasing", std::vector<std::string>(kinds.size(), "unknown"));
    out.set("enemies", o);
}

}  // namespace content
