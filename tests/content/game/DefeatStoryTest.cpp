/*
 * Builds Harm records by hand and checks the words made from them, with no world or scene running.
 * A record goes to explainDefeat together with facts about the creature; the cause line must match
 * whole, while the hint is searched for a telling phrase. The same kind of record goes alone to
 * defeatBy and dealerName, which give the wording for the report.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/game/DefeatStory.hpp"

namespace {

// The dealer is marked a meat eater whatever the name says, so a test about a plant eater has to
// clear byMeatEater itself. The hold and the poison source keep their defaults until the caller
// sets them.
Harm harm(Harm::Cause cause, const std::string& by = "", int bySize = 0, int ownSize = 0) {
    Harm h;
    h.cause = cause;
    h.by = by;
    h.byMeatEater = true;
    h.bySize = bySize;
    h.ownSize = ownSize;
    return h;
}

}  // namespace

// Each cause has its own words, and the hint looks at what the creature already has: it never
// offers a part the creature owns, and names what would have helped against that blow.
TEST(DefeatStory, TheHintFitsTheCauseAndTheCreature) {
    // A resistance of 1 stands for a creature without protection from poison: that case expects
    // the hint to offer the Antidote, while 0.5 expects an upgrade of it.
    const auto with = [](std::initializer_list<const char*> abilities, float resistance = 1,
                         bool webWalker = false) {
        content::CreatureFacts f;
        for (const char* a : abilities)
            f.abilities.emplace_back(a);
        f.poisonResistence = resistance;
        f.webWalker = webWalker;
        return f;
    };
    // The cause line counts the difference between the two sizes: 2 against 1 reads "one size
    // bigger", and 3 against 1 further down reads "two sizes bigger".
    Harm webbed = harm(Harm::Cause::Eaten, "Enemy/Meat/0", 2, 1);
    webbed.hold = Harm::Hold::Web;
    Harm spikePoison = harm(Harm::Cause::Poison);
    spikePoison.poison = Harm::PoisonSource::Spikes;
    Harm foodPoison = harm(Harm::Cause::Poison);
    foodPoison.poison = Harm::PoisonSource::Food;
    const struct {
        const char* name;
        Harm harm;
        content::CreatureFacts facts;
        const char* cause;
        // Only a fragment, so the rest of a hint can be reworded without breaking its case.
        const char* hintHas;
    } cases[] = {
        {"eaten, nothing to flee with", harm(Harm::Cause::Eaten, "Enemy/Meat/0", 1, 0), with({}),
         "Eaten by a Dewdrop, one size bigger than you.", "Running legs"},
        {"eaten, a runner", harm(Harm::Cause::Eaten, "Enemy/Meat/0", 3, 1), with({"Running"}),
         "Eaten by a Dewdrop, two sizes bigger than you.", "until you have grown"},
        {"eaten in a web", webbed, with({"Running"}),
         "Caught in a web, then eaten by a Dewdrop, one size bigger than you.", "Spider legs"},
        {"eaten in a web, a web walker", webbed, with({"Camouflage"}, 1, true),
         "Caught in a web, then eaten by a Dewdrop, one size bigger than you.", "Camouflage"},
        {"poisoned food", foodPoison, with({}), "Poisoned by something you ate.", "violet ring"},
        {"poisoned spikes", spikePoison, with({}), "Poisoned by spikes.", "The Antidote"},
        {"poisoned, half immune", spikePoison, with({}, 0.5f), "Poisoned by spikes.",
         "Upgrade the Antidote"},
        {"drowned", harm(Harm::Cause::Drowned), with({}), "Drowned: you came down in water.",
         "Swimming legs"},
        {"spikes of an unknown", harm(Harm::Cause::Spikes, "Owlet"), with({}),
         "Hit by the spikes of an Owlet.", "Orange spiked marks"},
        {"claws, with claws", harm(Harm::Cause::Claw, "Enemy/Plant/0"), with({"Claw"}),
         "Torn by the claws of a Cloverkin.", "Strike first"},
        {"claws, without", harm(Harm::Cause::Claw, "Enemy/Plant/0"), with({}),
         "Torn by the claws of a Cloverkin.", "add Claws"},
        {"nothing noted", harm(Harm::Cause::None), with({}), "Your creature ran out of health.",
         "Eat to heal"},
    };
    // The cases share one test, so each failure message carries the case's name to tell which row
    // broke.
    for (const auto& k : cases) {
        const content::DefeatStory story = content::explainDefeat(k.harm, k.facts);
        EXPECT_EQ(story.cause, k.cause) << k.name;
        EXPECT_NE(story.hint.find(k.hintHas), std::string::npos) << k.name << ": " << story.hint;
    }
}

// The report's words: the roster's own name where the object's name leads to it, the object's
// name as it is otherwise, nothing when no creature dealt the blow.
TEST(DefeatStory, TheDealerIsNamedByTheRoster) {
    // The 0 at the end of the name leads to the roster's Dewdrop; the 2 is the dealer's own size,
    // and the victim's size plays no part in this text.
    EXPECT_EQ(content::defeatBy(harm(Harm::Cause::Eaten, "Enemy/Meat/0", 2)),
              "Dewdrop, meat eater, size 2");
    // A size below zero is valid and must keep its sign in the text.
    Harm plant = harm(Harm::Cause::Claw, "Enemy/Plant/0", -1);
    plant.byMeatEater = false;
    EXPECT_EQ(content::defeatBy(plant), "Cloverkin, plant eater, size -1");
    // A number without a roster entry, a digit followed by a letter, no number and a negative
    // number: each must come back unchanged, neither read in part nor used as an index.
    for (const char* odd : {"Enemy/Meat/999", "Enemy/Meat/1x", "Enemy/Meat/", "Enemy/Meat/-1"})
        EXPECT_EQ(content::dealerName(harm(Harm::Cause::Eaten, odd)), odd);
    // Poison here has no dealer, so the text is empty, without stray commas or a size.
    EXPECT_EQ(content::defeatBy(harm(Harm::Cause::Poison)), "");
    EXPECT_STREQ(Harm::Word(Harm::Cause::Drowned), "drowned");
    // The empty word is what the report shows as defeatCause while nothing has beaten the player.
    EXPECT_STREQ(Harm::Word(Harm::Cause::None), "");
}
