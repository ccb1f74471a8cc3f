#pragma once
#include <string>
#include <vector>

#include "play/creature/Harm.hpp"

class Creature;

namespace content {

// What the end-of-stage window says after a defeat: what ended the creature, and one thing to
// try next time that fits that cause and what the creature already has.
struct DefeatStory {
    std::string cause;
    std::string hint;
};

// What the player's creature has, as far as a hint needs to know.
struct CreatureFacts {
    float poisonResistence = 1;  // 1 plain, 0.5 with the Antidote, 0 immune
    bool swimmer = false;
    bool webWalker = false;
    std::vector<std::string> abilities;  // the active abilities' names

    static CreatureFacts Of(const Creature& creature);
    bool Has(const std::string& ability) const;
};

DefeatStory explainDefeat(const Harm& harm, const CreatureFacts& facts);

// The name the roster gives the creature that dealt the harm ("Puddlepup"), else what it was
// called in play; "" when no creature dealt it.
std::string dealerName(const Harm& harm);

// The report's "defeatBy": the dealer's name, whether it eats meat or plants and its size level
// ("Puddlepup, meat eater, size 2"); "" when no creature dealt the harm.
std::string defeatBy(const Harm& harm);

}  // namespace content
