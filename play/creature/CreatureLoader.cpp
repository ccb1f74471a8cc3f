/*
 * Turns a record into a dressed creature: Fill shapes the body, sets the mouth and diet, places
 * the body parts and, when asked, makes the abilities. The order matters, because placing parts
 * collects the hands that hold claws and spikes, and the abilities are then created with those
 * lists. Parts are found again by their position among the model's children, so the count kept
 * while placing them must match the children really added. Holders are joined to what they hold
 * only after the whole list is placed.
 */
#include "play/creature/CreatureLoader.hpp"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "core/Extension.hpp"
#include "core/Hand.hpp"
#include "core/Info.hpp"
#include "core/Layer.hpp"
#include "core/Main.hpp"
#include "play/creature/AbilityRegistry.hpp"
#include "play/creature/Creature.hpp"

namespace {

// A name listed with an empty entry counts as unknown too, so callers may go on to instantiate the
// part.
bool known(const std::string& name) {
    auto it = Info::get().body.allParts.find(name);
    return it != Info::get().body.allParts.end() && it->second;
}

}  // namespace

// Takes copies, so the dressing works on values of its own and not on the progress itself.
CreatureLoader::Record CreatureLoader::Record::FromProgress() {
    Record r;
    r.bodyShape = Progress::get().bodyShape;
    r.foodType = Progress::get().foodType;
    r.improvementInfos = Progress::get().improvementInfos;
    r.abilities = Progress::get().abilities;
    r.passiveAbility = Progress::get().passiveAbility;
    return r;
}

CreatureLoader::CreatureLoader(Creature& c) : creature(&c), parent(c.model.get()) {}

CreatureLoader CreatureLoader::Fill(Creature& c, bool abilities) {
    return Fill(c, Record::FromProgress(), abilities);
}

CreatureLoader CreatureLoader::Fill(Creature& c, const Record& record, bool abilities) {
    CreatureLoader loader(c);
    // Any value but 1 falls back to 0, the meat eater, so a damaged record still gives a valid
    // mouth and layer.
    const int foodType = record.foodType == 1 ? 1 : 0;

    if (c.head && c.head->parent())
        Progress::get().ApplyBodyShape(
            Extension::GetChildren(*c.head->parent(), Engine::bonesInSkieleton), record.bodyShape);
    if (c.body && c.body->node().childCount() > 0)
        c.body->node().child(0)->object().setLayer(Layer::SceneObject::meatMouth - 2 * foodType);
    c.meatEater = foodType == 0;
    if (c.head)
        if (eng::Node* mouth = Progress::get().ApplyFoodType(*c.head, foodType))
            c.mouthAnimation = mouth->object().getComponentInChildren<eng::Animation>(true);
    if (loader.parent) loader.ApplyImprovements(record.improvementInfos);
    if (abilities) loader.ApplyAbilities(record.abilities, record.passiveAbility);
    return loader;
}

void CreatureLoader::ApplyImprovements(const std::vector<Progress::ImprovementInfo>& infos) {
    if (!parent) return;
    std::vector<HandInfo> holders;
    int n = 0;
    bool skipHeld = false;
    for (size_t k = 0; k < infos.size(); ++k) {
        if (skipHeld) {
            // What a missing holder held has nothing to hang on.
            skipHeld = false;
            spdlog::warn("record: part '{}' skipped with its missing holder", infos[k].name);
            continue;
        }
        if (!known(infos[k].name)) {
            spdlog::warn("record: no body part named '{}'; skipped", infos[k].name);
            skipHeld = infos[k].hand;
            continue;
        }
        info = infos[k];
        // A holder that comes last, or whose next part is unknown, is still placed but stays
        // empty.
        const bool holds = info.hand && k + 1 < infos.size() && known(infos[k + 1].name);
        eng::Node* node = CreateBodyPart();
        if (!node) continue;
        Progress::ImprovementInfo placed = info;
        // The sign is turned on a copy; info keeps the recorded value.
        placed.posY = -placed.posY;
        Progress::get().ApplyImprovement(*node, *parent, placed, 1.6f);
        if (holds) holders.emplace_back(n, info);
        // A part with a copy takes two places among the children, and n counts places, not
        // records.
        n += info.copy ? 2 : 1;
    }
    // Joining moves the held part out of the model's children and shifts those after it, so the
    // work runs from the back, a copy before its original. With a single part, then a copied hand
    // and a copied claw, the hand has i = 1 and bonus 2: first child 5 goes to the hand at child
    // 3, then child 4 to the hand at child 2. The other way round, child 5 would already have
    // slipped to 4.
    for (auto it = holders.rbegin(); it != holders.rend(); ++it) {
        const int bonus = 1 + (it->info.copy ? 1 : 0);
        if (it->info.copy) ApplyHand(it->i + 1, it->info, bonus);
        ApplyHand(it->i, it->info, bonus);
    }
    if (creature) {
        // The list is rebuilt from the model; its order decides which legs step together in
        // AssignLegsAnimation.
        creature->legsAnimation.clear();
        for (eng::Animation* a : Main::GetAllChildrenWithTag<eng::Animation>(*parent, "Leg"))
            if (a) creature->legsAnimation.emplace_back(a);
    }
}

// Child 0 of the model is not a placed part, hence the + 1; bonus is the distance from a holder to
// its held part. A held part tagged "Claw" puts the hand among the claws, any other among the
// spikes.
void CreatureLoader::ApplyHand(int i, const Progress::ImprovementInfo&, int bonus) {
    if (!parent || i < 0 || bonus < 1) return;
    eng::Node* holderNode = parent->child(i + 1);
    eng::Node* held = parent->child(i + 1 + bonus);
    if (!holderNode || !held) {
        spdlog::warn("record: hand at {} has no part to hold", i);
        return;
    }
    Hand* hand = holderNode->object().getComponentInChildren<Hand>(true);
    if (!hand || !hand->parent) {
        spdlog::warn("record: part '{}' cannot hold anything", holderNode->object().name());
        return;
    }
    hand->child = held;
    held->setParent(hand->parent.get(), true);
    held->setLocalPosition({0, 0, 0});
    (held->object().compareTag("Claw") ? claws : spikes).push_back(hand);
}

eng::Node* CreatureLoader::CreateBodyPart() {
    auto it = Info::get().body.allParts.find(info.name);
    if (it == Info::get().body.allParts.end() || !it->second) return nullptr;
    return &eng::instantiate(*it->second).node();
}

// Level 0 gives 0.5, which halves a poisoning; level 1 gives 0, which Creature::Poison treats as
// immunity.
float CreatureLoader::PoisonResistenceAt(int level) {
    // Only levels 0 and 1 exist; anything beyond would make poison heal.
    return static_cast<float>(1 - std::clamp(level, 0, 1)) * 0.5f;
}

void CreatureLoader::ApplyAbilities(const std::vector<Progress::Ability>& abilities,
                                    const Progress::Ability& passiveAbility) {
    if (!creature) return;
    // Both raw pointers may point into the abilities vector, so they are reset before clear()
    // destroys what it owns.
    creature->ability = nullptr;
    creature->movementAbility = nullptr;
    creature->abilities.clear();
    creature->abilities.resize(abilities.size());
    const HeldParts held{claws, spikes};
    for (size_t k = 0; k < abilities.size(); ++k) {
        creature->abilities[k] =
            AbilityRegistry::Create(abilities[k].name, *creature, abilities[k].level, held);
        // The button keeps its place, empty, so the other buttons still trigger their own.
        if (!creature->abilities[k] && !abilities[k].name.empty())
            spdlog::warn("record: no ability named '{}'; button {} stays empty", abilities[k].name,
                         k);
    }
    const std::string& passive = passiveAbility.name;
    if (passive.empty()) return;
    if (passive == "Swimming") {
        creature->EnableSwimming(passiveAbility.level);
    } else if (passive == "Spider") {
        creature->webWalker = true;
    } else if (passive == "Antidote") {
        creature->poisonResistence = PoisonResistenceAt(passiveAbility.level);
    } else {
        spdlog::warn("record: no passive ability named '{}'", passive);
    }
}
