#pragma once
#include <string>

// What last took health from a creature, kept so that a defeat can say what ended it. Each harm
// is noted just before the health it costs is taken, so at the moment of death the note names
// the blow that killed.
struct Harm {
    enum class Cause { None, Eaten, Poison, Drowned, Spikes, Claw };
    // Where a running poisoning came from.
    enum class PoisonSource { None, Food, Spikes };
    // What held the creature still when it was hurt.
    enum class Hold { None, Web, Stun };

    Cause cause = Cause::None;
    PoisonSource poison = PoisonSource::None;
    Hold hold = Hold::None;
    // The one who dealt it, when a creature did: its object's name, whether it eats meat and its
    // size level then; and the victim's own size level at that moment.
    std::string by;
    bool byMeatEater = false;
    int bySize = 0;
    int ownSize = 0;

    // The short word the run's report uses: "eaten", "poison", "drowned", "spikes", "claw", or
    // "" for none.
    static const char* Word(Cause cause);
};

inline const char* Harm::Word(Cause cause) {
    switch (cause) {
        case Cause::Eaten:
            return "eaten";
        case Cause::Poison:
            return "poison";
        case Cause::Drowned:
            return "drowned";
        case Cause::Spikes:
            return "spikes";
        case Cause::Claw:
            return "claw";
        case Cause::None:
            break;
    }
    return "";
}
