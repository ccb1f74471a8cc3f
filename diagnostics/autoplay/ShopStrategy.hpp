#pragma once
#include <string>
#include <vector>

#include "editor/EditorImprovement.hpp"

namespace diagnostics {

// What the autoplay does in the creature editor, one purchase at a time: a table read from the
// top, where the first row that applies and is not yet done is the next step. A row whose price
// is above the points stops the reading: the points are saved up for it rather than spent on a
// cheaper row further down.
struct ShopRow {
    enum class Action {
        Place,    // drag the part from its tile onto the body (legs, wings, webs)
        Buy,      // drag a pure ability from its tile and let go over the body
        Upgrade,  // open the ability's slot and press Upgrade, once per row
    };
    enum class When {
        Always,
        NoLegs,       // the body has no leg yet (the editor refuses to finish without)
        AfterDefeat,  // some earlier defeat named `cause` (e.g. "poison")
    };
    Action action = Action::Buy;
    std::string key;  // the catalogue's key
    When when = When::Always;
    std::string cause;  // for AfterDefeat
};

// The strategy of the campaign, as a plant eater that can only run, hide and stun:
//   legs if it has none; an Antidote once poison has taken part in a defeat, and its upgrade
//   on a second one; Running legs for speed; Camouflage to shake off chasers; an air bomb that
//   stuns; then upgrades, the running ones first, and wings last.
const std::vector<ShopRow>& defaultShopStrategy();

// What the editor shows of the creature when the pilot plans: the record's abilities with their
// levels, the legs on the body and the points to spend.
struct ShopView {
    struct Owned {
        std::string name{};
        int level = 0;
    };
    std::vector<Owned> abilities{};  // the active slots, in order
    Owned passive{};                 // name empty: none
    int legPairs = 0;
    int points = 0;
    std::vector<std::string> defeats{};  // causes of earlier defeats, as the campaign passed them
};

// The next step of a row against the view, or why it is skipped.
enum class RowState {
    Due,         // do it now
    Done,        // already owned (or at that level)
    NotApplies,  // its condition does not hold
    Blocked,     // the editor would refuse it (slots full, passive taken, maxed out)
    SaveUp,      // applies, but the price is above the points
};

// upgradesBefore: how many Upgrade rows of the same key come before this one in the table, so
// the n-th upgrade row of a key is done once the ability stands at level n or higher.
RowState rowState(const ShopRow& row, const ShopView& view,
                  const EditorImprovement::Catalogue& catalogue, int upgradesBefore);

// The index of the next row to carry out, or -1 when the shopping is over (every row done,
// skipped, or the first unaffordable row reached). Rows in `tried` (failed once in this visit)
// are passed over.
int nextShopRow(const std::vector<ShopRow>& table, const ShopView& view,
                const EditorImprovement::Catalogue& catalogue, const std::vector<int>& tried);

// The price a row costs now, as the editor would ask it.
int shopRowPrice(const ShopRow& row, const ShopView& view,
                 const EditorImprovement::Catalogue& catalogue);

}  // namespace diagnostics
