/*
 * Reads the meat and plant enemy tables and checks their entries against rules for body parts,
 * abilities, order and looks. halves() pairs each table with its food type and minimum counts, and
 * every test but the last loops over both. The order of entries matters as much as their content,
 * since a stage takes a short run of neighbours starting at an index worked out from its number.
 * The last test turns one entry into a creature record at several stage levels and compares what
 * comes out.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/enemies/EnemyRoster.hpp"
#include "content/enemies/EnemyTable.hpp"

namespace {

using content::EnemyEntry;

// What an enemy may carry, as the editor sells it: the parts a held part hangs on, and the part
// each ability needs (none for the two that work without one).
const std::map<std::string, std::set<std::string>> heldBy = {{"Claw", {"Hand"}},
                                                             {"Shooting", {"Hand", "Tail"}}};
const std::set<std::string> legKinds = {"Digging", "Jumping", "Normal",
                                        "Running", "Spider",  "Swimming"};
const std::set<std::string> bodyParts = {"Hand",      "Tail",       "Eye",       "Fly Eye",
                                         "Snake Eye", "Spider Eye", "Small Eye", "Wing",
                                         "Sonar",     "Cobweb",     "Claw",      "Shooting"};
// The keys are also the full list of active abilities accepted here: a name missing from them
// stops the test instead of passing as an ability that needs no part.
const std::map<std::string, std::string> activeNeeds = {
    {"Running", "Running"}, {"Jumping", "Jumping"},   {"Digging", "Digging"}, {"Wing", "Wing"},
    {"Claw", "Claw"},       {"Shooting", "Shooting"}, {"Cobweb", "Cobweb"},   {"Sonar", "Sonar"},
    {"Camouflage", ""},     {"AirBomb", ""}};
const std::map<std::string, std::string> passiveNeeds = {
    {"", ""}, {"Swimming", "Swimming"}, {"Spider", "Spider"}, {"Antidote", ""}};

bool carries(const EnemyEntry& e, const std::string& part) {
    for (const auto& p : e.parts)
        if (p.name == part) return true;
    return false;
}

// Claws and spikes count twice: danger should read from the silhouette.
int menace(const EnemyEntry& e) {
    // A copied part is worth 2 and a single one 1, and a part that must be held adds the same
    // again. A copied Hand with a copied Claw gives 2 + 4 = 6, a single leg 1.
    int score = 0;
    for (const auto& p : e.parts) {
        const int nodes = p.copy ? 2 : 1;
        score += nodes;
        if (heldBy.count(p.name)) score += nodes;
    }
    return score;
}

struct Half {
    const char* name;
    const std::vector<EnemyEntry>* table;
    int foodType;
    int swimmers;
    int webWalkers;
};
std::vector<Half> halves() {
    return {{"meat", &content::meatEnemyTable(), 0, 5, 4},
            {"plant", &content::plantEnemyTable(), 1, 3, 2}};
}

}  // namespace

// Every one of the 80 stages finds its four meat and two plant templates.
TEST(EnemyTable, CoversEveryStageWithItsFood) {
    ASSERT_EQ(content::meatEnemyTable().size(), 43u);
    ASSERT_EQ(content::plantEnemyTable().size(), 21u);
    for (int stage = 0; stage < 80; ++stage) {
        // Stage 79 is the tightest: 79 / 2 + 3 = 42 and 79 / 4 + 1 = 20, the last indexes of
        // tables with 43 and 21 entries.
        EXPECT_LT(stage / 2 + 3, 43);
        EXPECT_LT(stage / 4 + 1, 21);
    }
    for (const Half& h : halves())
        for (const EnemyEntry& e : *h.table)
            EXPECT_EQ(e.foodType, h.foodType) << h.name << " " << e.name;
}

TEST(EnemyTable, PartsAreKnownAndHeldPartsHangOnTheirHolders) {
    for (const Half& h : halves())
        for (const EnemyEntry& e : *h.table) {
            SCOPED_TRACE(std::string(h.name) + " " + e.name);
            // This has to stop the test, since parts[0] is read next.
            ASSERT_FALSE(e.parts.empty());
            EXPECT_TRUE(legKinds.count(e.parts[0].name)) << "legs come first";
            // Stays set for the rest of the entry, so Normal, Hand, Normal fails at its third
            // part.
            bool legsOver = false;
            for (size_t k = 0; k < e.parts.size(); ++k) {
                const auto& p = e.parts[k];
                const bool leg = legKinds.count(p.name) != 0;
                EXPECT_TRUE(leg || bodyParts.count(p.name)) << p.name;
                if (!leg) legsOver = true;
                EXPECT_FALSE(leg && legsOver) << "a leg after other parts: " << p.name;
                if (p.hand) {
                    // Stops the test when the holder is the last part, because the lines below
                    // read parts[k + 1].
                    ASSERT_LT(k + 1, e.parts.size()) << p.name << " holds nothing";
                    const auto held = heldBy.find(e.parts[k + 1].name);
                    ASSERT_NE(held, heldBy.end()) << p.name << " holds " << e.parts[k + 1].name;
                    EXPECT_TRUE(held->second.count(p.name)) << p.name;
                    EXPECT_EQ(p.copy, e.parts[k + 1].copy) << "a held part mirrors its holder";
                }
                // The same rule from the other end: a claw or shooting part must directly follow a
                // part marked as a hand. Testing k > 0 first keeps a held part in first place from
                // reading before the start of the list.
                if (heldBy.count(p.name)) {
                    EXPECT_TRUE(k > 0 && e.parts[k - 1].hand) << p.name << " hangs on nothing";
                }
            }
        }
}

TEST(EnemyTable, AbilitiesComeOnlyWithTheirParts) {
    for (const Half& h : halves())
        for (const EnemyEntry& e : *h.table) {
            SCOPED_TRACE(std::string(h.name) + " " + e.name);
            EXPECT_LE(e.abilities.size(), 4u) << "four buttons";
            std::set<std::string> seen;
            for (const auto& a : e.abilities) {
                EXPECT_TRUE(seen.insert(a.name).second) << "twice: " << a.name;
                const auto need = activeNeeds.find(a.name);
                ASSERT_NE(need, activeNeeds.end()) << "not an active ability: " << a.name;
                if (!need->second.empty()) {
                    EXPECT_TRUE(carries(e, need->second)) << a.name << " without " << need->second;
                }
                EXPECT_GE(a.level, 0);
                EXPECT_LE(a.level, 5);
            }
            const auto need = passiveNeeds.find(e.passive);
            ASSERT_NE(need, passiveNeeds.end()) << "not a passive ability: " << e.passive;
            if (!need->second.empty()) {
                EXPECT_TRUE(carries(e, need->second)) << e.passive << " without its legs";
            }
        }
}

TEST(EnemyTable, SwimmersAndWebWalkersAreAmongThem) {
    for (const Half& h : halves()) {
        int swimmers = 0, webWalkers = 0;
        for (const EnemyEntry& e : *h.table) {
            swimmers += e.passive == "Swimming";
            // An entry with both the Spider passive and a Cobweb counts once, not twice.
            webWalkers += e.passive == "Spider" || carries(e, "Cobweb");
        }
        EXPECT_GE(swimmers, h.swimmers) << h.name;
        EXPECT_GE(webWalkers, h.webWalkers) << h.name;
    }
}

// Within a stage the templates are taken weakest first, so what looks dangerous must not get
// less so along each stage's window; across the roster the last are far beyond the first.
TEST(EnemyTable, MenaceNeverFallsWithinAStage) {
    for (const Half& h : halves()) {
        const std::vector<EnemyEntry>& t = *h.table;
        const int window = h.foodType == 0 ? 4 : 2;
        for (int stage = 0; stage < 80; ++stage) {
            // The window moves on by one entry every two stages for meat and every four for
            // plants, so neighbouring windows overlap. Stages 0 and 1 use meat entries 0 to 3,
            // stage 2 uses 1 to 4. Taken together, the comparisons cover each neighbouring pair,
            // so menace and sensor radius may not fall anywhere in a table. The indexes are not
            // checked here and rely on the table sizes of 43 and 21.
            const int first = h.foodType == 0 ? stage / 2 : stage / 4;
            for (int k = first + 1; k < first + window; ++k) {
                EXPECT_GE(menace(t[k]), menace(t[k - 1]))
                    << h.name << " stage " << stage << ": " << t[k].name << " after "
                    << t[k - 1].name;
                EXPECT_GE(t[k].sensorRadius, t[k - 1].sensorRadius) << t[k].name;
            }
        }
        EXPECT_GE(menace(t.back()), 4 * menace(t.front())) << h.name;
        EXPECT_GT(t.back().speed, t.front().speed) << h.name;
        // The first are cool (more blue than red), the last warm.
        EXPECT_LT(t.front().colors[0].r, t.front().colors[0].b) << h.name;
        EXPECT_GT(t.back().colors[0].r, t.back().colors[0].b + 100) << h.name;
    }
}

TEST(EnemyTable, EveryEntryLooksItsOwnAndIsDrawable) {
    // Both sets live outside the loop over the halves, so a plant entry may not repeat the name or
    // look of a meat one either.
    std::set<std::string> names;
    std::set<std::tuple<uint8_t, uint8_t, uint8_t, int, std::string>> looks;
    for (const Half& h : halves())
        for (const EnemyEntry& e : *h.table) {
            SCOPED_TRACE(e.name);
            EXPECT_TRUE(names.insert(e.name).second) << "name twice";
            std::string parts;
            // Builds a key such as "Normal2,Hand2,Claw2,", so entries of the same colour and
            // pattern still differ if a part is single instead of copied, or comes in another
            // order.
            for (const auto& p : e.parts)
                parts += p.name + (p.copy ? "2," : "1,");
            const auto& c = e.colors[0];
            EXPECT_TRUE(looks.emplace(c.r, c.g, c.b, e.pattern, parts).second) << "a twin";
            EXPECT_GE(e.pattern, 0);
            EXPECT_LT(e.pattern, 5);
            EXPECT_EQ(e.colors[0].a, 255);
            EXPECT_EQ(e.colors[1].a, 255);
            EXPECT_GT(e.speed, 5);
            EXPECT_LT(e.speed, 15);
            EXPECT_GT(e.sensorRadius, 2);
            for (float w : e.bodyShape) {
                EXPECT_GT(w, 0.3f);
                EXPECT_LT(w, 2.5f);
            }
        }
}

// The stage's level wins unless the entry asks for more; the passive always starts at 0.
TEST(EnemyTable, RecordsTakeTheStagesAbilityLevel) {
    const EnemyEntry& tyrant = content::meatEnemyTable().back();
    // The expected numbers below hold only for an entry whose own levels are 1 for the first
    // ability and 0 for the third, so a changed last entry stops the test here.
    ASSERT_EQ(tyrant.abilities[0].name, "Claw");
    ASSERT_EQ(tyrant.abilities[0].level, 1);
    ASSERT_EQ(tyrant.abilities[2].level, 0);
    struct Case {
        int stageLevel, claw, wing;
    };
    // Levels are held between 0 and 5, and the entry's own level is the floor. Stage level 9 comes
    // out as 5 for both, while -2 leaves the claw at its own 1 and the wing at 0.
    for (const Case c : {Case{0, 1, 0}, Case{3, 3, 3}, Case{9, 5, 5}, Case{-2, 1, 0}}) {
        const CreatureLoader::Record r = content::enemyRecord(tyrant, c.stageLevel);
        ASSERT_EQ(r.abilities.size(), tyrant.abilities.size());
        EXPECT_EQ(r.abilities[0].level, c.claw) << c.stageLevel;
        EXPECT_EQ(r.abilities[2].level, c.wing) << c.stageLevel;
        EXPECT_EQ(r.passiveAbility.name, "Antidote");
        EXPECT_EQ(r.passiveAbility.level, 0);
        EXPECT_EQ(r.foodType, 0);
        EXPECT_EQ(r.improvementInfos.size(), tyrant.parts.size());
    }
}
