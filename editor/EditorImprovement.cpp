/*
 * Builds the editor's catalogue and answers questions about its entries. Small helper functions
 * each take an entry, set a few fields and return it, so a row is written as nested calls around a
 * plain or an ability entry. Get turns the rows into shared, read-only entries looked up by key,
 * while Keys keeps the row order that the hash map loses. Ownership is read from the record in
 * Progress, and upgrade limits, prices and texts come from the entry's own tables.
 */
#include "editor/EditorImprovement.hpp"

#include <algorithm>

#include "record/Progress.hpp"

// Has to run after size is set, because the collider flag is derived from it here. The exact
// comparison is sound: an entry without a box keeps the default zeros untouched.
void EditorImprovement::Info::Update(const std::string& key) {
    name = key;
    diffrentCollider = size != glm::vec2(0.0f, 0.0f);
}

// Tests that the list is present, not that it has elements: Spider has an empty list and is still
// an ability, one with no upgrades.
bool EditorImprovement::Info::IsAbility() const {
    return descrition.has_value();
}

// A passive ability is looked for only in the passive slot, an active one only in the active list.
bool EditorImprovement::Info::IsUnlocked() const {
    if (passive) return Progress::get().passiveAbility.name == name;
    return std::any_of(Progress::get().abilities.begin(), Progress::get().abilities.end(),
                       [&](const Progress::Ability& a) { return a.name == name; });
}

int EditorImprovement::Info::MaxLevel() const {
    return descrition ? static_cast<int>(descrition->size()) : 0;
}

// Digging has five texts, so level 4 can still be upgraded and level 5 cannot. Spider and the
// plain parts have a highest level of 0 and are maxed from the start.
bool EditorImprovement::Info::IsMaxed(int level) const {
    return std::max(level, 0) >= MaxLevel();
}

// For Digging at level 1 this gives levelCost[1], which is 3. A price table shorter than the list
// of texts gives 0 for the missing steps rather than reading past its end.
int EditorImprovement::Info::UpgradeCost(int level) const {
    if (IsMaxed(level)) return 0;
    const size_t l = static_cast<size_t>(std::max(level, 0));
    return l < levelCost.size() ? levelCost[l] : 0;
}

// The IsMaxed check also protects the next line: an entry without texts has a highest level of 0,
// so it returns here before the empty optional is dereferenced, and the index stays below the
// list's length.
std::string EditorImprovement::Info::UpgradeDescription(int level) const {
    if (IsMaxed(level)) return {};
    return (*descrition)[static_cast<size_t>(std::max(level, 0))];
}

namespace {

using CatalogueEntry = EditorImprovement::Info;

// One line of the table before its key is copied into the entry by Update.
struct CatalogueRow {
    const char* key;
    CatalogueEntry info;
};

// Starting point of every ability. Assigning descrition, even from an empty list, is what makes
// the entry an ability, and the purchase is one-time unless CatalogueHolders changes that.
CatalogueEntry CatalogueAbility(std::string sprite, int cost, std::vector<int> levelCost,
                                std::vector<std::string> descrition) {
    CatalogueEntry e;
    e.spriteName = std::move(sprite);
    e.cost = cost;
    e.levelCost = std::move(levelCost);
    e.descrition = std::move(descrition);
    e.oneTimePurchase = true;
    return e;
}

CatalogueEntry CatalogueLeg(CatalogueEntry e) {
    e.rotationType = RotationType::Leg;
    return e;
}

// A non-zero size is what switches the entry to its own selection box in Update; an offset alone
// would have no such effect.
CatalogueEntry CatalogueBox(CatalogueEntry e, glm::vec2 offset, glm::vec2 size) {
    e.offset = offset;
    e.size = size;
    return e;
}

CatalogueEntry CataloguePassive(CatalogueEntry e) {
    e.passive = true;
    return e;
}

// oneAxis is already true by default, so passing true only marks the entry as an eye, while the
// entries built from plain pass false.
CatalogueEntry CatalogueEye(CatalogueEntry e, bool oneAxis) {
    e.eye = true;
    e.oneAxis = oneAxis;
    return e;
}

// Clears the one-time flag set by CatalogueAbility, so each attached part is paid for and refunded
// separately. Two Claws cost 4 + 4, though the ability takes a single slot.
CatalogueEntry CatalogueHolders(CatalogueEntry e, std::vector<std::string> parents) {
    e.parents = std::move(parents);
    e.oneTimePurchase = false;
    return e;
}

// Returns new rows on each call, which lets Get move the entries out without affecting Keys. The
// order of the rows is the order Keys reports, so moving a row changes the listing.
std::vector<CatalogueRow> CatalogueRows() {
    // Neither an ability nor priced: parts built from it cost 0 and have no upgrades.
    const CatalogueEntry plain;
    return {
        {"Digging", CatalogueBox(CatalogueAbility("OdnozeKopanie", 3, {2, 3, 4, 3, 3},
                                                  {"Start stamina consumption", "Faster digging",
                                                   "Shorter burrowing time", "Stamina consumption",
                                                   "Faster digging"}),
                                 {-0.42f, -0.058f}, {1.04f, 0.72f})},
        {"Jumping",
         CatalogueBox(CatalogueLeg(CatalogueAbility(
                          "OdnozeSkok", 3, {2, 4, 3, 2, 4},
                          {"Jump range", "Targetting eatable things", "Stamina consumption",
                           "Jump range", "Better targetting eatable things"})),
                      {-0.675f, 0.002f}, {1.63f, 0.33f})},
        {"Normal", CatalogueLeg(plain)},
        {"Running",
         CatalogueLeg(CatalogueAbility("OdnozeBieganie", 4, {3, 3, 3, 3, 3},
                                       {"Speed", "Stamina consumption", "Better turning ability",
                                        "Stamina consumption", "Speed"}))},
        {"Spider", CataloguePassive(CatalogueLeg(CatalogueAbility("OdnozeSiec", 5, {0}, {})))},
        {"Swimming", CatalogueBox(CataloguePassive(CatalogueLeg(
                                      CatalogueAbility("OdnozePlywanie", 5, {3}, {"Speed"}))),
                                  {-0.667f, 0.007f}, {1.48f, 0.328f})},
        {"Hand", CatalogueBox(plain, {-0.54f, -0.224f}, {1.193f, 0.69f})},
        {"Tail", CatalogueBox(plain, {0.0f, -0.313f}, {0.273f, 0.662f})},
        {"Claw",
         CatalogueBox(
             CatalogueEye(CatalogueHolders(CatalogueAbility("Szczypce", 4, {2, 2, 5, 3, 2},
                                                            {"Damage", "Damage", "Rotation block",
                                                             "Stamina consumption", "Damage"}),
                                           {"Hand"}),
                          true),
             {-0.065f, 0.345f}, {0.54f, 0.94f})},
        {"Shooting", CatalogueBox(CatalogueEye(CatalogueHolders(
                                                   CatalogueAbility("Kolce", 5, {2, 2, 2, 6, 2},
                                                                    {"Speed", "Damage", "Speed",
                                                                     "Poisoning effect", "Damage"}),
                                                   {"Hand", "Tail"}),
                                               true),
                                  {0.0f, 0.334f}, {0.428f, 1.18f})},
        {"Eye", CatalogueBox(CatalogueEye(plain, false), {0.0f, 0.0f}, {0.364f, 0.364f})},
        {"Fly Eye", CatalogueEye(plain, false)},
        {"Snake Eye", CatalogueBox(CatalogueEye(plain, false), {0.02f, 0.08f}, {0.367f, 0.4f})},
        {"Spider Eye", CatalogueEye(plain, false)},
        {"Small Eye", CatalogueBox(CatalogueEye(plain, false), {0.0f, 0.0f}, {0.364f, 0.364f})},
        {"Cobweb", CatalogueAbility("Tkaczka", 5, {3, 4, 3, 2, 3},
                                    {"Stamina consumption", "Size", "Duration", "Life time",
                                     "Stamina consumption"})},
        {"Wing", CatalogueBox(CatalogueEye(CatalogueAbility(
                                               "Skrzydlo", 7, {3, 3, 3, 3, 2},
                                               {"Stamina consumption", "Stamina consumption",
                                                "Invisibility", "Stamina consumption", "Speed"}),
                                           true),
                              {-0.117f, -0.206f}, {0.496f, 0.623f})},
        {"Sonar",
         CatalogueBox(CatalogueEye(CatalogueAbility("Czulki", 4, {2, 2, 2, 5, 2},
                                                    {"Duration", "Stamina consumption", "Duration",
                                                     "Food detection", "Duration"}),
                                   true),
                      {-0.059f, 0.048f}, {0.318f, 0.286f})},
        {"Antidote", CataloguePassive(CatalogueAbility("Odtrutka", 4, {5},
                                                       {"Completely resistance to poisoning"}))},
        {"Camouflage", CatalogueAbility("Kamuflaz", 3, {3, 2, 3, 2, 3},
                                        {"Stamina consumption", "Speed", "Stamina consumption",
                                         "Speed", "Stamina consumption"})},
        {"AirBomb", CatalogueAbility("Grzybek", 4, {2, 4, 4, 2, 4},
                                     {"Stamina consumption", "Stuns hitted creatures", "Range",
                                      "Stamina consumption", "Stuns for much longer"})},
    };
}

}  // namespace

EditorImprovement::Catalogue EditorImprovement::Get() {
    Catalogue catalogue;
    for (CatalogueRow& row : CatalogueRows()) {
        // Created as a non-const Info because Update still has to write the name and collider
        // flag; storing it in the catalogue makes it read-only for everyone who shares it.
        auto info = std::make_shared<Info>(std::move(row.info));
        info->Update(row.key);
        // emplace keeps the first entry if a key appears twice, so keys in the table must be
        // unique.
        catalogue.emplace(row.key, std::move(info));
    }
    return catalogue;
}

const std::vector<std::string>& EditorImprovement::Keys() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const CatalogueRow& row : CatalogueRows())
            k.emplace_back(row.key);
        return k;
    }();
    return keys;
}

// The result shares ownership, so an entry a caller holds outlives the catalogue it came from.
EditorImprovement::InfoPtr EditorImprovement::Find(const Catalogue& catalogue,
                                                   const std::string& key) {
    auto it = catalogue.find(key);
    return it == catalogue.end() ? nullptr : it->second;
}
