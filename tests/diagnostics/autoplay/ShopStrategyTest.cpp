/*
 * Checks how the autoplay shop judges one table row, how it picks the next row to act on and
 * whether the default table is affordable. Single rows go through rowState and shopRowPrice, whole
 * tables through nextShopRow. Prices come from the real catalogue, so a cost changed there changes
 * the results expected here.
 */
#include <gtest/gtest.h>

#include "diagnostics/autoplay/ShopStrategy.hpp"

using diagnostics::RowState;
using diagnostics::ShopRow;
using diagnostics::ShopView;
using A = ShopRow::Action;
using W = ShopRow::When;

namespace {

const EditorImprovement::Catalogue& catalogue() {
    static const EditorImprovement::Catalogue c = EditorImprovement::Get();
    return c;
}

struct RowCase {
    const char* name;
    ShopRow row;
    ShopView view;
    // How many upgrade rows for the same key stand above this one. With Running at level 1, the
    // first such row (0) is already done and the second (1) is due.
    int upgradesBefore;
    RowState want;
    // A done row can still have a price: the first Running upgrade row at level 1 gives 3, while a
    // one-time item already owned and an item at its top level give 0.
    int price;
};

class ShopRowState : public ::testing::TestWithParam<RowCase> {};

}  // namespace

TEST_P(ShopRowState, FollowsTheEditorsRules) {
    const RowCase& c = GetParam();
    EXPECT_EQ(diagnostics::rowState(c.row, c.view, catalogue(), c.upgradesBefore), c.want);
    EXPECT_EQ(diagnostics::shopRowPrice(c.row, c.view, catalogue()), c.price);
}

// Running costs 4, so 3 points give SaveUp. A fifth active item and a second passive one are
// Blocked even with 20 points, so money is not the reason. The last argument makes name part of
// the test's name, so it must be unique and valid there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopRowState,
    ::testing::Values(
        RowCase{"LegsWhenNone", {A::Place, "Normal", W::NoLegs, ""}, {}, 0, RowState::Due, 0},
        RowCase{"LegsWhenSome",
                {A::Place, "Normal", W::NoLegs, ""},
                {.legPairs = 1},
                0,
                RowState::Done,
                0},
        RowCase{"AntidoteWithoutPoison",
                {A::Buy, "Antidote", W::AfterDefeat, "poison"},
                {.points = 9, .defeats = {"eaten"}},
                0,
                RowState::NotApplies,
                4},
        RowCase{"AntidoteAfterPoison",
                {A::Buy, "Antidote", W::AfterDefeat, "poison"},
                {.points = 9, .defeats = {"eaten", "poisoned"}},
                0,
                RowState::Due,
                4},
        RowCase{
            "TooDear", {A::Place, "Running", W::Always, ""}, {.points = 3}, 0, RowState::SaveUp, 4},
        // A one-time purchase owned already costs nothing and is done.
        RowCase{"OwnedOneTime",
                {A::Place, "Running", W::Always, ""},
                {.abilities = {{"Running", 0}}, .points = 0},
                0,
                RowState::Done,
                0},
        RowCase{"FifthActive",
                {A::Buy, "Camouflage", W::Always, ""},
                {.abilities = {{"Running", 0}, {"Wing", 0}, {"Sonar", 0}, {"AirBomb", 0}},
                 .points = 20},
                0,
                RowState::Blocked,
                3},
        RowCase{"SecondPassive",
                {A::Buy, "Antidote", W::Always, ""},
                {.passive = {"Swimming", 0}, .points = 20},
                0,
                RowState::Blocked,
                4},
        RowCase{"UpgradeNotOwned",
                {A::Upgrade, "Running", W::Always, ""},
                {.points = 20},
                0,
                RowState::NotApplies,
                0},
        RowCase{"SecondUpgradeRowAtLevel1",
                {A::Upgrade, "Running", W::Always, ""},
                {.abilities = {{"Running", 1}}, .points = 20},
                1,
                RowState::Due,
                3},
        RowCase{"FirstUpgradeRowAtLevel1",
                {A::Upgrade, "Running", W::Always, ""},
                {.abilities = {{"Running", 1}}, .points = 20},
                0,
                RowState::Done,
                3},
        RowCase{"AntidoteMaxed",
                {A::Upgrade, "Antidote", W::Always, ""},
                {.passive = {"Antidote", 1}, .points = 20},
                3,
                RowState::Done,
                0}),
    [](const auto& info) { return std::string(info.param.name); });

// The table is read from the top: an unaffordable row stops the reading even when a cheaper row
// further down would fit, and rows that failed once are passed over.
TEST(ShopStrategy, SavesUpForTheNextRowAndPassesOverFailedOnes) {
    const std::vector<ShopRow> table{
        {A::Place, "Normal", W::NoLegs, ""},
        {A::Place, "Wing", W::Always, ""},
        {A::Buy, "Camouflage", W::Always, ""},
    };
    // Camouflage costs 3 and Wing more than 5 but at most 7. So 5 points would pay for the last
    // row, yet the answer is -1: nothing to do now.
    ShopView view{.legPairs = 1, .points = 5};
    EXPECT_EQ(diagnostics::nextShopRow(table, view, catalogue(), {}), -1);
    view.points = 7;
    EXPECT_EQ(diagnostics::nextShopRow(table, view, catalogue(), {}), 1);
    // The last argument holds the indexes of failed rows: with 1 skipped, Camouflage at 2 is next.
    EXPECT_EQ(diagnostics::nextShopRow(table, view, catalogue(), {1}), 2);
    // Without legs the first row is due again and comes before Wing, though 7 points would pay for
    // it.
    view.legPairs = 0;
    EXPECT_EQ(diagnostics::nextShopRow(table, view, catalogue(), {}), 0);
}

// Every row of the campaign's table names an entry of the catalogue, and the table spends no
// more than a whole campaign earns (5 points at the start and one a stage).
TEST(ShopStrategy, TheDefaultTableFitsTheCatalogueAndTheCampaign) {
    int total = 0;
    std::map<std::string, int> level;
    for (const ShopRow& r : diagnostics::defaultShopStrategy()) {
        const auto info = EditorImprovement::Find(catalogue(), r.key);
        ASSERT_TRUE(info) << r.key;
        // The increment comes after the price is taken, so a key's first upgrade row is priced at
        // level 0 and its second at level 1. Other rows add their base cost each time they appear.
        if (r.action == A::Upgrade)
            total += info->UpgradeCost(level[r.key]++);
        else
            total += info->cost;
    }
    EXPECT_LE(total, 5 + 79);
}
