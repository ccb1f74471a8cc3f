/*
 * Chooses the next purchase for the creature editor from a table of rows. nextShopRow walks the
 * table and asks rowState about each row, which checks the row's condition, then ownership and
 * slots, and finally compares shopRowPrice with the points. Nothing is remembered between calls:
 * progress is read from the abilities and levels in the view, so the view and the tried list must
 * be current at each call.
 */
#include "diagnostics/autoplay/ShopStrategy.hpp"

#include <algorithm>

namespace diagnostics {

namespace {

using A = ShopRow::Action;
using W = ShopRow::When;

// The result points into the view and is valid only as long as the view is; null means not owned.
const ShopView::Owned* owned(const ShopView& view, const std::string& name) {
    if (!view.passive.name.empty() && view.passive.name == name) return &view.passive;
    for (const ShopView::Owned& a : view.abilities)
        if (a.name == name) return &a;
    return nullptr;
}

bool defeatedBy(const ShopView& view, const std::string& cause) {
    // A substring is enough, so the cause "poison" also matches a longer text that contains it.
    return std::any_of(view.defeats.begin(), view.defeats.end(),
                       [&](const std::string& d) { return d.find(cause) != std::string::npos; });
}

}  // namespace

const std::vector<ShopRow>& defaultShopStrategy() {
    // Row order is the priority, and repeated Upgrade rows are not duplicates: each stands for one
    // more level of its key. Removing or inserting one shifts the level that the later rows of
    // that key ask for.
    static const std::vector<ShopRow> table{
        {A::Place, "Normal", W::NoLegs, ""},
        {A::Buy, "Antidote", W::AfterDefeat, "poison"},
        {A::Place, "Running", W::Always, ""},
        {A::Upgrade, "Antidote", W::AfterDefeat, "poison"},
        {A::Buy, "Camouflage", W::Always, ""},
        {A::Upgrade, "Running", W::Always, ""},
        {A::Buy, "AirBomb", W::Always, ""},
        {A::Upgrade, "AirBomb", W::Always, ""},
        {A::Upgrade, "AirBomb", W::Always, ""},
        {A::Upgrade, "Running", W::Always, ""},
        {A::Upgrade, "Running", W::Always, ""},
        {A::Upgrade, "Camouflage", W::Always, ""},
        {A::Upgrade, "Camouflage", W::Always, ""},
        {A::Upgrade, "Running", W::Always, ""},
        {A::Upgrade, "Running", W::Always, ""},
        {A::Place, "Wing", W::Always, ""},
        {A::Upgrade, "AirBomb", W::Always, ""},
        {A::Upgrade, "Camouflage", W::Always, ""},
        {A::Upgrade, "Camouflage", W::Always, ""},
        {A::Upgrade, "Camouflage", W::Always, ""},
        {A::Upgrade, "AirBomb", W::Always, ""},
        {A::Upgrade, "AirBomb", W::Always, ""},
        {A::Upgrade, "Wing", W::Always, ""},
        {A::Upgrade, "Wing", W::Always, ""},
        {A::Upgrade, "Wing", W::Always, ""},
        {A::Upgrade, "Wing", W::Always, ""},
    };
    return table;
}

int shopRowPrice(const ShopRow& row, const ShopView& view,
                 const EditorImprovement::Catalogue& catalogue) {
    const EditorImprovement::InfoPtr info = EditorImprovement::Find(catalogue, row.key);
    if (!info) return 0;
    const ShopView::Owned* have = owned(view, row.key);
    // The cost is taken from the level held now, not from the row's place in the table.
    if (row.action == A::Upgrade) return have ? info->UpgradeCost(have->level) : 0;
    // Reads as (one-time and owned) ? 0 : cost, so a part that is not one-time costs its full
    // price again.
    return info->oneTimePurchase && have ? 0 : info->cost;
}

RowState rowState(const ShopRow& row, const ShopView& view,
                  const EditorImprovement::Catalogue& catalogue, int upgradesBefore) {
    const EditorImprovement::InfoPtr info = EditorImprovement::Find(catalogue, row.key);
    // A key missing from the catalogue is skipped like a full slot and does not stop the reading.
    if (!info) return RowState::Blocked;
    if (row.when == W::NoLegs && view.legPairs > 0) return RowState::Done;
    if (row.when == W::AfterDefeat && !defeatedBy(view, row.cause)) return RowState::NotApplies;
    const ShopView::Owned* have = owned(view, row.key);
    if (row.action == A::Upgrade) {
        if (!have) return RowState::NotApplies;
        // The third AirBomb upgrade row has upgradesBefore 2: at level 2 it is still open, at
        // level 3 it is done.
        if (have->level > upgradesBefore) return RowState::Done;
        if (info->IsMaxed(have->level)) return RowState::Done;
    } else if (info->IsAbility()) {
        if (have) return RowState::Done;
        // There is room for one passive ability and four active ones. Parts that are not abilities
        // skip these tests and go straight to the price.
        if (info->passive ? !view.passive.name.empty() : view.abilities.size() >= 4)
            return RowState::Blocked;
    }
    // The price comes last, so that a row already done or not applicable cannot make the pilot
    // save up for it. A price equal to the points is still Due.
    return shopRowPrice(row, view, catalogue) > view.points ? RowState::SaveUp : RowState::Due;
}

int nextShopRow(const std::vector<ShopRow>& table, const ShopView& view,
                const EditorImprovement::Catalogue& catalogue, const std::vector<int>& tried) {
    for (size_t i = 0; i < table.size(); ++i) {
        int upgradesBefore = 0;
        // Rows in tried are counted too, since the number reflects the row's position in the table
        // and not what was carried out.
        for (size_t j = 0; j < i; ++j)
            if (table[j].action == A::Upgrade && table[j].key == table[i].key) ++upgradesBefore;
        if (std::find(tried.begin(), tried.end(), static_cast<int>(i)) != tried.end()) continue;
        switch (rowState(table[i], view, catalogue, upgradesBefore)) {
            case RowState::Due:
                return static_cast<int>(i);
            case RowState::SaveUp:
                return -1;
            default:
                break;
        }
    }
    return -1;
}

}  // namespace diagnostics
