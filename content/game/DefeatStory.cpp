/*
 * Turns a harm into the words shown after a defeat: a sentence for the cause and a hint that fits
 * it. explainDefeat switches on the harm's cause and joins small phrase helpers, while the facts
 * gathered by CreatureFacts::Of choose between alternative hints. The dealer arrives as a name
 * such as "Enemy/Meat/3"; dealerName looks it up in the roster tables, and both the sentences and
 * defeatBy use the result. Nothing is stored between calls: the text depends on the arguments and
 * the roster, and the facts on the creature and the player's Progress.
 */
#include "content/game/DefeatStory.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "content/enemies/EnemyTable.hpp"
#include "play/creature/Ability.hpp"
#include "play/creature/Creature.hpp"
#include "record/Progress.hpp"

namespace content {

namespace {

// "Enemy/Meat/3" back to the roster's entry, or null.
const EnemyEntry* rosterEntry(const std::string& name) {
    // The number after the prefix, or -1. The parse must end exactly at the end of the name, so
    // "Enemy/Meat/3" gives 3, while "Enemy/Meat/", "Enemy/Meat/3b" and a plant eater's name give
    // -1.
    const auto tail = [&](std::string_view prefix) -> int {
        if (name.rfind(prefix, 0) != 0) return -1;
        int i = -1;
        const char* b = name.data() + prefix.size();
        const char* e = name.data() + name.size();
        const auto [p, ec] = std::from_chars(b, e, i);
        return ec == std::errc() && p == e ? i : -1;
    };
    const int meat = tail("Enemy/Meat/");
    // An index past the table falls through to null just as a foreign name does, and dealerName
    // then shows the raw name. The pointer may be kept, since the tables are built once and not
    // changed.
    if (meat >= 0 && meat < static_cast<int>(meatEnemyTable().size()))
        return &meatEnemyTable()[static_cast<size_t>(meat)];
    const int plant = tail("Enemy/Plant/");
    if (plant >= 0 && plant < static_cast<int>(plantEnemyTable().size()))
        return &plantEnemyTable()[static_cast<size_t>(plant)];
    return nullptr;
}

// "a Puddlepup", or "a creature" when it has no name.
std::string aDealer(const Harm& harm) {
    const std::string name = dealerName(harm);
    if (name.empty()) return "a creature";
    // The article follows the spelling of the first letter in either case. The cast matters
    // because tolower is undefined for negative char values.
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    const bool vowel = first == 'a' || first == 'e' || first == 'i' || first == 'o' || first == 'u';
    return (vowel ? "an " : "a ") + name;
}

// The gap is the dealer's size minus the creature's own: 2 gives "two sizes bigger than you", and
// 5, beyond the word list, gives "5 sizes bigger than you".
std::string sizeGap(int gap) {
    if (gap <= 0) return "no bigger than you";
    static const char* const words[] = {"", "one size", "two sizes", "three sizes"};
    const std::string n = gap < 4 ? words[gap] : fmt::format("{} sizes", gap);
    return n + " bigger than you";
}

bool canFlee(const CreatureFacts& f) {
    for (const char* a : {"Running", "Jumping", "Wing", "Digging", "Camouflage"})
        if (f.Has(a)) return true;
    return false;
}

// Ends in "then " so that the caller can go on with a lower-case verb; empty when nothing held the
// creature, which leaves the verb to open the sentence.
std::string heldPrefix(const Harm& harm) {
    switch (harm.hold) {
        case Harm::Hold::Web:
            return "Caught in a web, then ";
        case Harm::Hold::Stun:
            return "Stunned, then ";
        case Harm::Hold::None:
            break;
    }
    return "";
}

// The first letter up, for a phrase that starts a sentence.
std::string sentence(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// The order is the priority: a web the creature could not cross comes first, then an ability it
// already has, then one it could add. The last line is for a creature that can already get away.
std::string fleeHint(const CreatureFacts& f, const Harm& harm) {
    if (harm.hold == Harm::Hold::Web && !f.webWalker)
        return "Spider legs, chosen in the editor, let you walk through webs.";
    if (f.Has("Camouflage")) return "Hide with Camouflage when a red pointed mark comes close.";
    if (!canFlee(f))
        return "Red pointed marks can eat you: keep away, or add Running legs in the editor.";
    return "Red pointed marks can eat you: keep away from them until you have grown.";
}

const char* poisonHint(const CreatureFacts& f, Harm::PoisonSource source) {
    // At 1 the creature has no protection yet, so the hint points to the Antidote; below 1 it has
    // some, and the hint is to upgrade it.
    if (f.poisonResistence >= 1) {
        return source == Harm::PoisonSource::Spikes
                   ? "The Antidote, chosen in the editor, halves poison; upgraded, you are immune."
                   : "Poisonous food has a violet ring. The Antidote in the editor halves poison.";
    }
    return "Upgrade the Antidote in the editor and poison will not touch you.";
}

}  // namespace

// Only right for the player's creature: the body's traits come from the creature passed in, but
// the abilities come from Progress whatever that creature is.
CreatureFacts CreatureFacts::Of(const Creature& creature) {
    CreatureFacts f;
    f.poisonResistence = creature.poisonResistence;
    f.swimmer = creature.swim;
    f.webWalker = creature.webWalker;
    // The player's abilities are the record's, in button order.
    for (const Progress::Ability& a : Progress::get().abilities)
        f.abilities.push_back(a.name);
    return f;
}

bool CreatureFacts::Has(const std::string& ability) const {
    return std::find(abilities.begin(), abilities.end(), ability) != abilities.end();
}

std::string dealerName(const Harm& harm) {
    if (harm.by.empty()) return "";
    if (const EnemyEntry* e = rosterEntry(harm.by)) return e->name;
    return harm.by;
}

std::string defeatBy(const Harm& harm) {
    const std::string name = dealerName(harm);
    if (name.empty()) return "";
    return fmt::format("{}, {} eater, size {}", name, harm.byMeatEater ? "meat" : "plant",
                       harm.bySize);
}

// A cause with its own text returns inside the switch; None leaves it and gets the general text at
// the end.
DefeatStory explainDefeat(const Harm& harm, const CreatureFacts& f) {
    const std::string held = heldPrefix(harm);
    switch (harm.cause) {
        case Harm::Cause::Eaten:
            // Sizes 4 against 2 with no hold give "Eaten by a Puddlepup, two sizes bigger than
            // you."; after a stun it starts "Stunned, then eaten by".
            return {fmt::format("{} by {}, {}.", held.empty() ? "Eaten" : held + "eaten",
                                aDealer(harm), sizeGap(harm.bySize - harm.ownSize)),
                    fleeHint(f, harm)};
        case Harm::Cause::Poison:
            return {harm.poison == Harm::PoisonSource::Spikes ? "Poisoned by spikes."
                    : harm.poison == Harm::PoisonSource::Food ? "Poisoned by something you ate."
                                                              : "Poisoned.",
                    poisonHint(f, harm.poison)};
        case Harm::Cause::Drowned:
            return {"Drowned: you came down in water.",
                    "Swimming legs, chosen in the editor, let you swim."};
        case Harm::Cause::Spikes:
            // Without a hold the text starts with "hit", which sentence() raises to "Hit"; with
            // one it already starts with a capital and stays the same.
            return {sentence(held + "hit by the spikes of " + aDealer(harm) + "."),
                    "Orange spiked marks shoot and claw: stay out of their line, or eat to grow "
                    "more health first."};
        case Harm::Cause::Claw:
            return {sentence(held + "torn by the claws of " + aDealer(harm) + "."),
                    f.Has("Claw") ? "Strike first: your own claws hit hardest when upgraded."
                                  : "Orange spiked marks claw: keep out of reach, or add Claws "
                                    "in the editor."};
        case Harm::Cause::None:
            break;
    }
    return {"Your creature ran out of health.", "Eat to heal: every bite gives health back."};
}

}  // namespace content
