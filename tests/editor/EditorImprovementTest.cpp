/*
 * Holds the parts catalogue against two hand-written tables: rows has the fixed data of every
 * entry, and upgrades has the level prices and texts of the abilities. The order of rows is
 * checked as well, so adding, removing or moving a part in the catalogue means changing the tables
 * with it. The remaining tests check that two calls share no entries and that IsUnlocked answers
 * from the global Progress record.
 */
#include <gtest/gtest.h>

#include "editor/EditorImprovement.hpp"
#include "record/Progress.hpp"

namespace {

// One expected entry. parents names the parts that can hold this one, as Hand does for Claw, and
// is empty where no holder is needed. A size of (0, 0) means that the entry brings no collider
// measures of its own.
struct Row {
    const char* key;
    const char* sprite;
    int cost;
    std::vector<std::string> parents;
    bool passive, eye, oneTime;
    RotationType rotation;
    bool oneAxis;
    glm::vec2 offset, size;
};

using R = RotationType;
// Keys() must return these keys in this sequence. The eight entries with cost 0 and no sprite are
// the ones that are not abilities. Claw and Shooting are the only abilities with oneTime false.
// The eye flag is set for those two, Wing and Sonar as well as for the five eyes.
const std::vector<Row> rows = {
    {"Digging",
     "OdnozeKopanie",
     3,
     {},
     false,
     false,
     true,
     R::None,
     true,
     {-0.42f, -0.058f},
     {1.04f, 0.72f}},
    {"Jumping",
     "OdnozeSkok",
     3,
     {},
     false,
     false,
     true,
     R::Leg,
     true,
     {-0.675f, 0.002f},
     {1.63f, 0.33f}},
    {"Normal", "", 0, {}, false, false, false, R::Leg, true, {0, 0}, {0, 0}},
    {"Running", "OdnozeBieganie", 4, {}, false, false, true, R::Leg, true, {0, 0}, {0, 0}},
    {"Spider", "OdnozeSiec", 5, {}, true, false, true, R::Leg, true, {0, 0}, {0, 0}},
    {"Swimming",
     "OdnozePlywanie",
     5,
     {},
     true,
     false,
     true,
     R::Leg,
     true,
     {-0.667f, 0.007f},
     {1.48f, 0.328f}},
    {"Hand", "", 0, {}, false, false, false, R::None, true, {-0.54f, -0.224f}, {1.193f, 0.69f}},
    {"Tail", "", 0, {}, false, false, false, R::None, true, {0, -0.313f}, {0.273f, 0.662f}},
    {"Claw",
     "Szczypce",
     4,
     {"Hand"},
     false,
     true,
     false,
     R::None,
     true,
     {-0.065f, 0.345f},
     {0.54f, 0.94f}},
    {"Shooting",
     "Kolce",
     5,
     {"Hand", "Tail"},
     false,
     true,
     false,
     R::None,
     true,
     {0, 0.334f},
     {0.428f, 1.18f}},
    {"Eye", "", 0, {}, false, true, false, R::None, false, {0, 0}, {0.364f, 0.364f}},
    {"Fly Eye", "", 0, {}, false, true, false, R::None, false, {0, 0}, {0, 0}},
    {"Snake Eye", "", 0, {}, false, true, false, R::None, false, {0.02f, 0.08f}, {0.367f, 0.4f}},
    {"Spider Eye", "", 0, {}, false, true, false, R::None, false, {0, 0}, {0, 0}},
    {"Small Eye", "", 0, {}, false, true, false, R::None, false, {0, 0}, {0.364f, 0.364f}},
    {"Cobweb", "Tkaczka", 5, {}, false, false, true, R::None, true, {0, 0}, {0, 0}},
    {"Wing",
     "Skrzydlo",
     7,
     {},
     false,
     true,
     true,
     R::None,
     true,
     {-0.117f, -0.206f},
     {0.496f, 0.623f}},
    {"Sonar",
     "Czulki",
     4,
     {},
     false,
     true,
     true,
     R::None,
     true,
     {-0.059f, 0.048f},
     {0.318f, 0.286f}},
    {"Antidote", "Odtrutka", 4, {}, true, false, true, R::None, true, {0, 0}, {0, 0}},
    {"Camouflage", "Kamuflaz", 3, {}, false, false, true, R::None, true, {0, 0}, {0, 0}},
    {"AirBomb", "Grzybek", 4, {}, false, false, true, R::None, true, {0, 0}, {0, 0}},
};

// The levels of one ability: cost[i] and text[i] belong to the step from level i to i + 1. Claw at
// level 2, for example, pays 5 for "Rotation block".
struct Upgrades {
    const char* key;
    std::vector<int> cost;
    std::vector<std::string> text;
};
// Spider has one price but no text, and its top level is 0: the number of texts gives the maximum,
// not the number of prices. In the other entries both lists are equally long.
const std::vector<Upgrades> upgrades = {
    {"Digging",
     {2, 3, 4, 3, 3},
     {"Start stamina consumption", "Faster digging", "Shorter burrowing time",
      "Stamina consumption", "Faster digging"}},
    {"Jumping",
     {2, 4, 3, 2, 4},
     {"Jump range", "Targetting eatable things", "Stamina consumption", "Jump range",
      "Better targetting eatable things"}},
    {"Running",
     {3, 3, 3, 3, 3},
     {"Speed", "Stamina consumption", "Better turning ability", "Stamina consumption", "Speed"}},
    {"Spider", {0}, {}},
    {"Swimming", {3}, {"Speed"}},
    {"Claw",
     {2, 2, 5, 3, 2},
     {"Damage", "Damage", "Rotation block", "Stamina consumption", "Damage"}},
    {"Shooting", {2, 2, 2, 6, 2}, {"Speed", "Damage", "Speed", "Poisoning effect", "Damage"}},
    {"Cobweb",
     {3, 4, 3, 2, 3},
     {"Stamina consumption", "Size", "Duration", "Life time", "Stamina consumption"}},
    {"Wing",
     {3, 3, 3, 3, 2},
     {"Stamina consumption", "Stamina consumption", "Invisibility", "Stamina consumption",
      "Speed"}},
    {"Sonar",
     {2, 2, 2, 5, 2},
     {"Duration", "Stamina consumption", "Duration", "Food detection", "Duration"}},
    {"Antidote", {5}, {"Completely resistance to poisoning"}},
    {"Camouflage",
     {3, 2, 3, 2, 3},
     {"Stamina consumption", "Speed", "Stamina consumption", "Speed", "Stamina consumption"}},
    {"AirBomb",
     {2, 4, 4, 2, 4},
     {"Stamina consumption", "Stuns hitted creatures", "Range", "Stamina consumption",
      "Stuns for much longer"}},
};

TEST(EditorImprovement, EveryEntryAsTheCatalogueLists) {
    const auto catalogue = EditorImprovement::Get();
    // Equal sizes rule out a catalogue entry that rows does not list; the lookup in the loop finds
    // the opposite case.
    ASSERT_EQ(catalogue.size(), rows.size());
    std::vector<std::string> order;
    for (const Row& r : rows) {
        order.push_back(r.key);
        SCOPED_TRACE(r.key);
        auto info = EditorImprovement::Find(catalogue, r.key);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->name, r.key);
        EXPECT_EQ(info->spriteName, r.sprite);
        EXPECT_EQ(info->cost, r.cost);
        EXPECT_EQ(info->parents, r.parents);
        EXPECT_EQ(info->passive, r.passive);
        EXPECT_EQ(info->eye, r.eye);
        EXPECT_EQ(info->oneTimePurchase, r.oneTime);
        EXPECT_EQ(info->rotationType, r.rotation);
        EXPECT_EQ(info->oneAxis, r.oneAxis);
        EXPECT_EQ(info->offset, r.offset);
        EXPECT_EQ(info->size, r.size);
        // The flag has to agree with size: Eye with 0.364 has it set, Running with (0, 0) does
        // not.
        EXPECT_EQ(info->diffrentCollider, r.size != glm::vec2(0, 0));
    }
    EXPECT_EQ(EditorImprovement::Keys(), order);
}

TEST(EditorImprovement, AbilitiesAndTheirUpgrades) {
    const auto catalogue = EditorImprovement::Get();
    int abilities = 0;
    for (const auto& [key, info] : catalogue)
        abilities += info->IsAbility();
    // The count makes sure that no entry outside the upgrades table passes for an ability, since
    // the loop below visits only the listed ones.
    EXPECT_EQ(abilities, static_cast<int>(upgrades.size()));
    for (const Upgrades& u : upgrades) {
        SCOPED_TRACE(u.key);
        auto info = EditorImprovement::Find(catalogue, u.key);
        ASSERT_TRUE(info && info->IsAbility());
        EXPECT_EQ(info->levelCost, u.cost);
        EXPECT_EQ(*info->descrition, u.text);
        const int max = static_cast<int>(u.text.size());
        EXPECT_EQ(info->MaxLevel(), max);
        for (int level = 0; level < max; ++level) {
            EXPECT_FALSE(info->IsMaxed(level));
            EXPECT_EQ(info->UpgradeCost(level), u.cost[static_cast<size_t>(level)]);
            EXPECT_EQ(info->UpgradeDescription(level), u.text[static_cast<size_t>(level)]);
        }
        EXPECT_TRUE(info->IsMaxed(max));
        EXPECT_TRUE(info->IsMaxed(max + 7));
        // A damaged negative level reads as level 0, never as an index before the table.
        EXPECT_EQ(info->IsMaxed(-3), max == 0);
        // Spider has no step to buy from level 0, so no price is asked for it.
        if (max > 0) {
            EXPECT_EQ(info->UpgradeCost(-3), u.cost[0]);
        }
    }
    for (const char* plain :
         {"Normal", "Hand", "Tail", "Eye", "Fly Eye", "Snake Eye", "Spider Eye", "Small Eye"})
        EXPECT_FALSE(EditorImprovement::Find(catalogue, plain)->IsAbility()) << plain;
}

// Both maps are alive during the comparison, so different addresses do mean different objects, and
// a change to an entry from one call cannot show up in the other.
TEST(EditorImprovement, EachCallBuildsNewEntries) {
    auto a = EditorImprovement::Get(), b = EditorImprovement::Get();
    EXPECT_NE(a.at("Claw").get(), b.at("Claw").get());
}

// Progress is global and this test has no fixture to reset it, so it clears the record at the
// start and at the end. The two references point into catalogue, which has to outlive them.
// IsUnlocked reads the record on each call, so the same two objects answer differently as the
// lists change.
TEST(EditorImprovement, UnlockedLooksOnlyAtItsOwnKindOfSlot) {
    const auto catalogue = EditorImprovement::Get();
    const auto& swimming = *catalogue.at("Swimming");
    const auto& claw = *catalogue.at("Claw");
    Progress::get().Clear();
    // Names in the wrong list do not count.
    Progress::get().abilities = {{"Swimming", 0}};
    Progress::get().passiveAbility = {"Claw", 0};
    EXPECT_FALSE(swimming.IsUnlocked());
    EXPECT_FALSE(claw.IsUnlocked());
    // The near miss "claw" comes first, so the search has to go on past it to find "Claw".
    Progress::get().abilities = {{"claw", 0}, {"Claw", 2}};
    Progress::get().passiveAbility = {"Swimming", 1};
    EXPECT_TRUE(swimming.IsUnlocked());
    EXPECT_TRUE(claw.IsUnlocked());
    Progress::get().abilities = {{"claw", 0}};
    EXPECT_FALSE(claw.IsUnlocked());  // ordinal, case-sensitive
    Progress::get().Clear();
}

}  // namespace
