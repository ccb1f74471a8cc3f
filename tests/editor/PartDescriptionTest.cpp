// What the editor's description says of an entry: the game's numbers at a level and after the
// next upgrade, the upgrade's name and price, and what a plain part is for.
#include "editor/PartDescription.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/Progress.hpp"

namespace {

// The static catalogue lives until the program ends, so the returned reference stays valid. The
// key has to be in the catalogue, because the result of Find is dereferenced directly.
const EditorImprovement::Info& entry(const std::string& key) {
    static const EditorImprovement::Catalogue catalogue = EditorImprovement::Get();
    return *EditorImprovement::Find(catalogue, key);
}

// Returns a pointer into d.rows, so the description must outlive it; callers keep theirs in a
// local variable. A label that isn't there gives nullptr.
const PartDescription::Row* row(const PartDescription& d, const std::string& label) {
    for (const auto& r : d.rows)
        if (r.label == label) return &r;
    return nullptr;
}

// One expected row: its value at the given level and at the level after it. The level must be
// below the entry's highest, since the test also expects a next heading. In the table, some
// escapes stand in a literal of their own because a hex escape swallows the hex digits that
// follow: the 1 of "1.8" would become part of it.
struct Case {
    const char* key;
    int level;
    const char* label;
    const char* now;
    const char* next;
};

// The numbers of the abilities' tables by level, as a player reads them.
const Case cases[] = {
    {"Running", 0, "Stamina", "10", "10"},
    {"Running", 1, "Stamina/s", "15", "11"},
    {"Running", 0, "Speed",
     "\xC3\x97"
     "1.8",
     "\xC3\x97"
     "2.05"},
    {"Running", 2, "Turning", "75\xC2\xB0/s", "105\xC2\xB0/s"},
    {"Jumping", 2, "Stamina", "28", "20"},
    {"Jumping", 1, "Homing", "No", "Last 30%"},
    {"Jumping", 4, "Homing", "Last 30%", "Last 60%"},
    {"Jumping", 4, "Food reach", "4", "8"},
    {"Jumping", 0, "Leap", "0.3 s", "0.4 s"},
    {"Wing", 0, "Stamina/s", "25", "20"},
    {"Wing", 2, "Unseen", "No", "Yes"},
    {"Wing", 4, "Speed",
     "\xC3\x97"
     "1",
     "\xC3\x97"
     "1.25"},
    {"Digging", 0, "Stamina", "30", "20"},
    {"Digging", 2, "Digging in", "1.4 s", "0.7 s"},
    {"Digging", 3, "Stamina/s", "15", "10"},
    {"Digging", 1, "Speed under",
     "\xC3\x97"
     "0.5",
     "\xC3\x97"
     "0.7"},
    {"Camouflage", 0, "Stamina/s", "20", "15"},
    {"Camouflage", 1, "Speed",
     "\xC3\x97"
     "0.8",
     "\xC3\x97"
     "0.9"},
    {"Claw", 0, "Damage/s", "35", "42"},
    {"Claw", 2, "Stamina/s", "20", "16"},
    {"Claw", 2, "Holds aim", "No", "Yes"},
    {"Shooting", 0, "Stamina", "30", "30"},
    {"Shooting", 1, "Damage", "35", "40"},
    {"Shooting", 0, "Spike speed", "28", "42"},
    {"Shooting", 3, "Poison", "No", "4 s"},
    {"Cobweb", 0, "Stamina", "40", "32"},
    {"Cobweb", 1, "Size",
     "\xC3\x97"
     "1",
     "\xC3\x97"
     "1.5"},
    {"Cobweb", 2, "Holds", "4 s", "6 s"},
    {"Cobweb", 3, "Lasts", "30 s", "40 s"},
    {"AirBomb", 0, "Stamina", "55", "46"},
    {"AirBomb", 1, "Stun", "No", "0.6 s"},
    {"AirBomb", 2, "Range", "8", "12"},
    {"Sonar", 1, "Stamina", "45", "35"},
    {"Sonar", 0, "Shows for", "4 s", "6 s"},
    {"Sonar", 3, "Shows prey", "No", "Yes"},
    {"Swimming", 0, "Swim speed",
     "\xC3\x97"
     "0.7",
     "\xC3\x97"
     "1"},
    {"Antidote", 0, "Poison", "50%", "None"},
    {"Antidote", 0, "Stamina", "None", "None"},
};

TEST(PartDescription, ShowsTheNumbersOfALevelAndOfTheNextUpgrade) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " level " + std::to_string(c.level) + " " + c.label);
        const PartDescription d = PartDescription::Of(entry(c.key), true, c.level);
        const PartDescription::Row* r = row(d, c.label);
        // Guards the dereferences below; a missing label ends the whole test, with the trace
        // telling which case it was.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->now, c.now);
        EXPECT_EQ(r->next, c.next);
        EXPECT_EQ(d.nowHeading, "Level " + std::to_string(c.level));
        EXPECT_EQ(d.nextHeading, "Level " + std::to_string(c.level + 1));
    }
}

TEST(PartDescription, EveryAbilityPutsItsStaminaFirstAndNamesItsNextUpgradeWithItsPrice) {
    for (const std::string& key : EditorImprovement::Keys()) {
        const EditorImprovement::Info& info = entry(key);
        if (!info.IsAbility()) continue;
        SCOPED_TRACE(key);
        const PartDescription d = PartDescription::Of(info, true, 0);
        ASSERT_FALSE(d.rows.empty());
        // rfind with position 0 only looks at the start, so this is a prefix test that accepts
        // both "Stamina" and "Stamina/s".
        EXPECT_EQ(d.rows.front().label.rfind("Stamina", 0), 0u);
        // An ability without upgrades has no first name or price to read, so the lists are indexed
        // only when a next level exists.
        if (info.MaxLevel() > 0) {
            // Index 0 is the step from level 0 to level 1. Prices are shown at five times the
            // stored cost: a cost of 2 reads "10 points".
            EXPECT_EQ(d.nextStep, "Next: " + (*info.descrition)[0] + ", " +
                                      std::to_string(info.levelCost[0] * 5) + " points");
        }
    }
}

TEST(PartDescription, StatesOwnershipAndTheHighestLevel) {
    // The level passed in is 3, but without ownership it is ignored.
    const PartDescription notBought = PartDescription::Of(entry("Running"), false, 3);
    EXPECT_EQ(notBought.state, "Not bought yet");
    EXPECT_EQ(notBought.level, 0);  // what a purchase gives

    const PartDescription top = PartDescription::Of(entry("Running"), true, 5);
    EXPECT_EQ(top.state, "Highest level");
    EXPECT_FALSE(top.hasNext);
    EXPECT_EQ(top.nextHeading, "");
    for (const auto& r : top.rows)
        EXPECT_EQ(r.next, "") << r.label;

    // A level beyond the table (a damaged record) reads as the highest one.
    const PartDescription beyond = PartDescription::Of(entry("Swimming"), true, 40);
    // Levels are clamped at both ends: 40 becomes Swimming's highest level, 1, and -7 becomes 0
    // for the claw.
    EXPECT_EQ(beyond.level, 1);
    EXPECT_EQ(beyond.state, "Highest level");
    EXPECT_EQ(PartDescription::Of(entry("Claw"), true, -7).level, 0);

    const PartDescription spider = PartDescription::Of(entry("Spider"), true, 0);
    // An ability with a single level gets this sentence instead of a next step, and no level
    // heading, as there is nothing to compare.
    EXPECT_EQ(spider.nextStep, "It has no upgrades");
    EXPECT_EQ(spider.nowHeading, "");
}

TEST(PartDescription, PlainPartsSayWhatTheyAreForAndHaveNoNumbers) {
    for (const char* key : {"Normal", "Hand", "Tail", "Eye", "Fly Eye", "Snake Eye"}) {
        const PartDescription d = PartDescription::Of(entry(key), false, 0);
        // Passing false for ownership must not turn this into "Not bought yet", which is for
        // abilities.
        EXPECT_EQ(d.state, "Body part") << key;
        EXPECT_TRUE(d.rows.empty()) << key;
        EXPECT_FALSE(d.summary.empty()) << key;
    }
    EXPECT_NE(PartDescription::Of(entry("Normal"), false, 0).summary.find("pair"),
              std::string::npos);
}

TEST(PartDescription, ForRecordReadsTheOwnedLevel) {
    Progress::get().abilities = {{"Sonar", 3}};
    Progress::get().passiveAbility = {"Antidote", 1};
    EXPECT_EQ(PartDescription::ForRecord(entry("Sonar")).level, 3);
    EXPECT_EQ(PartDescription::ForRecord(entry("Antidote")).state, "Highest level");
    // -1 means not owned, which keeps it apart from level 0, an ability that was bought but never
    // upgraded.
    EXPECT_EQ(PartDescription::OwnedLevel(entry("Wing")), -1);
    // A passive entry is looked for in the passive slot only.
    Progress::get().abilities = {{"Swimming", 1}};
    Progress::get().passiveAbility = {};
    EXPECT_EQ(PartDescription::OwnedLevel(entry("Swimming")), -1);
    // Progress is shared by the tests of this program, so the abilities set here are removed; the
    // passive slot was emptied above.
    Progress::get().abilities.clear();
}

TEST(PartDescription, NumbersShowAtMostTwoDecimals) {
    EXPECT_EQ(PartDescription::Number(2.05f), "2.05");
    EXPECT_EQ(PartDescription::Number(1.5f), "1.5");
    // Trailing zeros go only after the decimal point: the zero of 30 must stay.
    EXPECT_EQ(PartDescription::Number(30.0f), "30");
    EXPECT_EQ(PartDescription::Number(0.28f), "0.28");
    // A small negative value rounds to zero and must not keep its minus sign.
    EXPECT_EQ(PartDescription::Number(-0.001f), "0");
}

}  // namespace
