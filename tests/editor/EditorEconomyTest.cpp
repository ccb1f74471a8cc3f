/*
 * Checks how the creature editor takes, refunds and shows points, and how abilities are bought,
 * upgraded and displayed. A test that needs points or abilities writes them into the Progress
 * record before open(), because the editor is built over the record as it stands. It then drives
 * the pointer or calls the controller, and reads back the record, the message and the windows.
 * Costs are in record points, while the texts show them times five. A drop at x below 0 is over
 * the parts window and discards; the body stands around x = 2.5.
 */
#include "tests/editor/EditorFixture.hpp"

namespace {

// Left of the body at a leg's height: the side ray meets the left outline.
constexpr glm::vec2 legSpot{1.0f, 0.0f};

// Looks through the active list, then at the single passive slot. An ability outlives its parts,
// so the tests ask for it separately from pairs().
bool owns(const std::string& name) {
    for (const auto& a : Progress::get().abilities)
        if (a.name == name) return true;
    return Progress::get().passiveAbility.name == name;
}

// Digging costs 3: the 5 points read "25" at first, and the 2 that remain read "10".
TEST_F(EditorTest, PointsShowFiveTimesOverAndABuyPays) {
    Progress::get().points = 5;
    open();
    EXPECT_EQ(points(), "25");
    EXPECT_EQ(editor->bodyBounds.y, 2.1f);
    EXPECT_LT(editor->bodyBounds.x, -0.9f);
    place("Digging", legSpot);
    ASSERT_EQ(pairs(), 1);
    EXPECT_EQ(Progress::get().points, 2);
    EXPECT_EQ(points(), "10");
    ASSERT_EQ(Progress::get().abilities.size(), 1u);
    EXPECT_EQ(Progress::get().abilities[0].name, "Digging");
    ASSERT_TRUE(editor->abilityImages[0]->sprite);
    EXPECT_EQ(editor->abilityImages[0]->sprite->name, "OdnozeKopanie");
}

// Digging is a one-time purchase, so the second pair leaves the points at 5 - 3 = 2. Its box is
// centred 0.42 left of the origin, which is why the press goes 0.4 to the left.
TEST_F(EditorTest, ASecondPartOfAnOwnedAbilityIsFreeAndRemovingOneRefundsNothing) {
    Progress::get().points = 5;
    open();
    place("Digging", legSpot);
    place("Digging", {1.0f, -0.6f});
    ASSERT_EQ(pairs(), 2);
    EXPECT_EQ(Progress::get().points, 2);
    const glm::vec3 at = part(0).position();
    press({at.x - 0.4f, at.y});
    dragTo({-3.0f, 0.0f});
    EXPECT_EQ(pairs(), 1);
    EXPECT_EQ(Progress::get().points, 2);
    EXPECT_TRUE(owns("Digging"));
}

// Claw is not a one-time purchase: 10 - 4 = 6 after the buy, and dropping it over the window gives
// the 4 back, while the ability stays in the record.
TEST_F(EditorTest, RemovingAClawRefundsItsPriceAndKeepsTheAbility) {
    Progress::get().points = 10;
    open();
    place("Hand", {1.0f, 0.5f});
    ASSERT_EQ(pairs(), 1);
    const glm::vec3 hand = part(0).position();
    // The hand's box is centred at (-0.54, -0.224) from its origin, so the claw is released on the
    // middle of the hand.
    place("Claw", {hand.x - 0.54f, hand.y - 0.22f});
    ASSERT_EQ(pairs(), 2);
    EXPECT_EQ(Progress::get().points, 6);
    // Each pair lies in the container as main part and mirror copy: 0 and 1 are the hands, 2 and 3
    // the claws. Each hand must hold the claw of its own side.
    EXPECT_EQ(handOf(0)->child.get(), &part(2));
    EXPECT_EQ(handOf(1)->child.get(), &part(3));
    EXPECT_EQ(part(2).position(), handOf(0)->parent->position());

    const glm::vec3 claw = part(2).position();
    press({claw.x, claw.y + 0.3f});
    dragTo({-3.0f, 0.0f});
    EXPECT_EQ(pairs(), 1);
    EXPECT_EQ(Progress::get().points, 10);
    EXPECT_TRUE(owns("Claw"));
    EXPECT_FALSE(handOf(0)->child);
    EXPECT_FALSE(handOf(1)->child);
}

// Hand and Tail are free, so Shooting's price of 5 leaves exactly 0. Asking the price again on the
// move would be refused.
TEST_F(EditorTest, MovingAPaidPartNeverAsksItsPriceAgain) {
    Progress::get().points = 5;
    open();
    place("Hand", {1.0f, 0.5f});
    place("Tail", {1.0f, -0.8f});
    const glm::vec3 hand = part(0).position();
    place("Shooting", {hand.x - 0.54f, hand.y - 0.22f});
    ASSERT_EQ(pairs(), 3);
    ASSERT_EQ(Progress::get().points, 0);
    // A held pair sits right behind its holder's pair, so the order is hand, Shooting, tail,
    // although the tail was placed earlier. After the move it is hand, tail, Shooting, hence the
    // changed indices below.
    EXPECT_EQ(part(2).object().name(), "Shooting");

    // Onto the tail, with no points left.
    const glm::vec3 spike = part(2).position();
    const glm::vec3 tail = part(4).position();
    press({spike.x, spike.y + 0.33f});
    dragTo({tail.x, tail.y - 0.31f});
    ASSERT_EQ(pairs(), 3);
    EXPECT_EQ(Progress::get().points, 0);
    EXPECT_NE(message(), "Not enough points");
    EXPECT_EQ(part(2).object().name(), "Tail");
    EXPECT_EQ(part(4).object().name(), "Shooting");
    EXPECT_EQ(handOf(2)->child.get(), &part(4));
    EXPECT_EQ(handOf(3)->child.get(), &part(5));
    EXPECT_FALSE(handOf(0)->child);
}

TEST_F(EditorTest, APriceAboveThePointsPlacesNothing) {
    Progress::get().points = 2;
    open();
    place("Digging", legSpot);
    EXPECT_EQ(pairs(), 0);
    EXPECT_EQ(message(), "Not enough points");
    EXPECT_EQ(Progress::get().points, 2);
    EXPECT_FALSE(owns("Digging"));
}

// One drag of an ability that puts no part on the body: the record before it, the release point
// and the expected outcome. An empty passive name stands for a free passive slot.
struct PureAbilityCase {
    const char* key;
    std::vector<Progress::Ability> abilities;
    Progress::Ability passive;
    glm::vec2 releaseAt;
    bool bought;
    const char* message;
};

class PureAbilities : public EditorTest, public ::testing::WithParamInterface<PureAbilityCase> {};

// The cost is taken only on a purchase: Camouflage at 3 leaves 7 of the 10 points, Antidote at 4
// leaves 6.
TEST_P(PureAbilities, BoughtOnReleaseOverTheBody) {
    const PureAbilityCase& c = GetParam();
    Progress::get().points = 10;
    Progress::get().abilities = c.abilities;
    Progress::get().passiveAbility = c.passive;
    open();
    buyDrag(c.key);
    moveTo(c.releaseAt);
    release(c.releaseAt);
    EXPECT_EQ(pairs(), 0);
    EXPECT_EQ(owns(c.key), c.bought);
    EXPECT_EQ(Progress::get().points,
              c.bought ? 10 - EditorImprovement::Get().at(c.key)->cost : 10);
    EXPECT_EQ(message(), c.message);
}

// Fills all four active slots, so AirBomb is refused for lack of a slot and not for its price of
// 4.
const std::vector<Progress::Ability> fourActive = {
    {"Claw", 0}, {"Wing", 0}, {"Sonar", 0}, {"Running", 0}};

INSTANTIATE_TEST_SUITE_P(
    Cases, PureAbilities,
    ::testing::Values(
        PureAbilityCase{"Camouflage", {}, {"", 0}, {2.5f, 0.0f}, true, ""},
        PureAbilityCase{"Camouflage", {}, {"", 0}, {-2.0f, 0.0f}, false, ""},
        PureAbilityCase{"Antidote", {}, {"", 0}, {2.5f, 0.0f}, true, ""},
        PureAbilityCase{
            "AirBomb", fourActive, {"", 0}, {2.5f, 0.0f}, false, "Active abilities limit reached"},
        PureAbilityCase{"Antidote",
                        {},
                        {"Spider", 0},
                        {2.5f, 0.0f},
                        false,
                        "Passive abilities limit reached"}));

// One upgrade attempt from an ability slot. Where opens is false no buy is tried, so afterBuy
// repeats shown, and level and pointsAfter equal the starting values.
struct UpgradeCase {
    Progress::Ability ability;
    bool passive;
    int points;
    const char* shown;     // message on opening, "" for none
    bool opens;            // the window opens
    const char* afterBuy;  // message after UpgradeImprovement
    int level;             // level afterwards
    bool staysOpen;
    int pointsAfter;
};

class Upgrades : public EditorTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(Upgrades, FromTheSlot) {
    const UpgradeCase& c = GetParam();
    Progress::get().points = c.points;
    if (c.passive)
        Progress::get().passiveAbility = c.ability;
    else
        Progress::get().abilities = {c.ability};
    open();
    // Slots 0 to 3 are the active abilities, 4 is the passive one.
    editor->ShowUpgradeWindow(c.passive ? 4 : 0);
    EXPECT_EQ(message(), c.shown);
    EXPECT_EQ(editor->upgradeObject->activeSelf(), c.opens);
    // The pointer is blocked even when the maxed-out message appears instead of the window.
    EXPECT_TRUE(editor->controlBlock);
    if (c.opens) {
        const auto info = EditorImprovement::Get().at(c.ability.name);
        EXPECT_EQ(editor->upgradeCostText->text,
                  std::to_string(info->UpgradeCost(c.ability.level) * 5));
        EXPECT_EQ(editor->upgradeDescriptionText->text, info->UpgradeDescription(c.ability.level));
        editor->UpgradeImprovement();
    }
    const Progress::Ability& now =
        c.passive ? Progress::get().passiveAbility : Progress::get().abilities[0];
    EXPECT_EQ(message(), c.afterBuy);
    EXPECT_EQ(now.level, c.level);
    EXPECT_EQ(editor->upgradeObject->activeSelf(), c.staysOpen);
    EXPECT_EQ(Progress::get().points, c.pointsAfter);
}

// Running ends at level 5: a buy from 3 reaches 4 and leaves the window open, one from 4 reaches 5
// and closes it. Spider has no upgrades, so it is maxed out at level 0. Claw at -4 pays the first
// price, 9 - 2 = 7, and ends at level 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Upgrades,
    ::testing::Values(
        UpgradeCase{
            {"Spider", 0}, true, 9, "Ability maxed out", false, "Ability maxed out", 0, false, 9},
        UpgradeCase{{"Swimming", 0}, true, 3, "", true, "Upgraded", 1, false, 0},
        UpgradeCase{{"Running", 0}, false, 2, "", true, "Not enough points", 0, true, 2},
        UpgradeCase{{"Running", 3}, false, 9, "", true, "Upgraded", 4, true, 6},
        UpgradeCase{{"Running", 4}, false, 9, "", true, "Upgraded", 5, false, 6},
        // A damaged negative level upgrades as level 0 would.
        UpgradeCase{{"Claw", -4}, false, 9, "", true, "Upgraded", 1, true, 7},
        UpgradeCase{{"Claw", 12},
                    false,
                    9,
                    "Ability maxed out",
                    false,
                    "Ability maxed out",
                    12,
                    false,
                    9}));

// Cobweb has five upgrades, so the loop spends 15 of the 100 points and its last buy closes the
// window.
TEST_F(EditorTest, UpgradingToTheTopClosesTheWindowAndThenReportsMaxedOut) {
    Progress::get().points = 100;
    Progress::get().abilities = {{"Cobweb", 0}};
    open();
    editor->ShowUpgradeWindow(0);
    for (int i = 0; i < 5; ++i)
        editor->UpgradeImprovement();
    EXPECT_EQ(Progress::get().abilities[0].level, 5);
    EXPECT_EQ(Progress::get().points, 100 - (3 + 4 + 3 + 2 + 3));
    EXPECT_FALSE(editor->upgradeObject->activeSelf());
    editor->ShowUpgradeWindow(0);
    EXPECT_EQ(message(), "Ability maxed out");
    // An empty slot opens nothing.
    editor->ShowUpgradeWindow(2);
    EXPECT_FALSE(editor->upgradeObject->activeSelf());
}

// Opening the window sets controlBlock, so the first press is ignored and its release lifts the
// block. The next press closes the window and sets the block again, which lasts until that press
// is released too.
TEST_F(EditorTest, APressBesideTheUpgradeWindowClosesItAndBlocksUntilRelease) {
    Progress::get().abilities = {{"Running", 0}};
    open();
    editor->ShowUpgradeWindow(0);
    ASSERT_TRUE(editor->upgradeObject->activeSelf());
    // The press that opened it (on the slot) ends.
    press({-3.0f, 0.0f});
    EXPECT_TRUE(editor->upgradeObject->activeSelf());
    release({-3.0f, 0.0f});
    EXPECT_FALSE(editor->controlBlock);
    press({2.0f, 0.0f});
    EXPECT_FALSE(editor->upgradeObject->activeSelf());
    EXPECT_TRUE(editor->controlBlock);
    release({2.0f, 0.0f});
    EXPECT_FALSE(editor->controlBlock);
}

// Counted from the first message, the second comes at 0.5 s and holds until 2.5 s. The checks fall
// at 2.3 s, after the first message's time, at 2.8 s, early in the fade, and at 4.3 s, when it is
// almost done.
TEST_F(EditorTest, ANewerMessageTakesOverTheFade) {
    open();
    editor->Communique("First");
    runner.seconds(0.5);
    editor->Communique("Second");
    EXPECT_EQ(message(), "Second");
    EXPECT_EQ(editor->communiqueGroup->alpha, 1.0f);
    // The first message's two seconds are up: it must leave the alpha alone.
    runner.seconds(1.8);
    EXPECT_EQ(editor->communiqueGroup->alpha, 1.0f);
    runner.seconds(0.5);
    EXPECT_LT(editor->communiqueGroup->alpha, 1.0f);
    runner.seconds(1.5);
    EXPECT_LT(editor->communiqueGroup->alpha, 0.05f);
}

TEST_F(EditorTest, WindowsAndCategoriesStepForwardAndWrap) {
    open();
    EXPECT_TRUE(editor->visibilityOfImprovementWindow);
    EXPECT_EQ(editor->windowText->text, "Improvement");
    EXPECT_EQ(editor->categoryText->text, "Legs");
    editor->UpdateImprovementCategory(true);
    EXPECT_EQ(editor->categoryText->text, "Other");
    editor->UpdateImprovementCategory(true);
    EXPECT_EQ(editor->categoryText->text, "Legs");
    EXPECT_TRUE(editor->improvementParent->child(0)->object().activeSelf());
    EXPECT_FALSE(editor->improvementParent->child(1)->object().activeSelf());
    editor->ChangeWindow();
    EXPECT_EQ(editor->windowText->text, "Appearance");
    EXPECT_EQ(editor->categoryText->text, "Colours");
    EXPECT_TRUE(editor->appearanceWindow->activeSelf());
    EXPECT_FALSE(editor->improvementWindow->activeSelf());
}

// AirBomb costs 4 and reads "20". Wing is a one-time purchase already in the record, so its price
// of 7 reads "0".
TEST_F(EditorTest, ChoosingShowsNameAndPriceAndTheSecondOneTimePartIsFree) {
    Progress::get().points = 9;
    Progress::get().abilities = {{"Wing", 0}};
    open();
    eng::SceneObject& button = world().create("AirBomb");
    button.node().setPosition({-3, 1, 0});
    editor->ChooseImprovement(button.node());
    EXPECT_EQ(editor->improvementName->text, "Air Bomb");
    EXPECT_EQ(editor->improvementCost->text, "20");
    EXPECT_TRUE(editor->uiImprovementInfo->activeSelf());
    EXPECT_EQ(editor->improvementChoiceEffect->position(), glm::vec3(-3, 1, 0));
    // The choice goes by the object's name, so renaming the button makes it offer another part.
    button.setName("Wing");
    editor->ChooseImprovement(button.node());
    EXPECT_EQ(editor->improvementCost->text, "0");
    EXPECT_TRUE(editor->choosenImprovement);
    editor->UnselectImprovement();
    EXPECT_FALSE(editor->uiImprovementInfo->activeSelf());
    EXPECT_EQ(editor->improvementChoiceEffect->localPosition(), glm::vec3(-10, -10, 0));
}

// The stray box lies under the pointer and bears a catalogue name, but it is no child of
// improvementContainer, so the press must not start a drag.
TEST_F(EditorTest, IdleIgnoresCollidersOutsideTheContainer) {
    open();
    eng::SceneObject& stray = world().create("Digging");
    stray.node().setPosition({1.0f, 0.0f, 0.0f});
    stray.addComponent<eng::BoxCollider2D>();
    press({1.0f, 0.0f});
    EXPECT_TRUE(dynamic_cast<Idle*>(editor->action.get()));
    release({1.0f, 0.0f});
}

}  // namespace

namespace {

// Six abilities meet four slot images: the first four get icons, and the surplus is not trimmed
// from the record. More than four also counts as full, so Camouflage is refused without a charge.
TEST_F(EditorTest, ARecordWithTooManyAbilitiesFillsOnlyTheFourSlots) {
    Progress::get().points = 10;
    Progress::get().abilities = {{"Claw", 0},    {"Wing", 0},   {"Sonar", 0},
                                 {"Running", 0}, {"Cobweb", 0}, {"AirBomb", 0}};
    open();
    EXPECT_EQ(editor->abilityImages[3]->sprite->name, "OdnozeBieganie");
    editor->ShowUpgradeWindow(5);  // no such slot
    EXPECT_FALSE(editor->upgradeObject->activeSelf());
    buyDrag("Camouflage");
    moveTo({2.5f, 0.0f});
    release({2.5f, 0.0f});
    EXPECT_EQ(message(), "Active abilities limit reached");
    EXPECT_EQ(Progress::get().abilities.size(), 6u);
    EXPECT_EQ(Progress::get().points, 10);
}

}  // namespace
