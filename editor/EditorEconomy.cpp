// Prices, purchases, sales and upgrades of the creature editor. The record changes in memory
// only; Finish stores it.
#include <algorithm>
#include <climits>

#include "editor/EditorController.hpp"

// A one-time purchase costs nothing once the record owns it, in the passive slot or among the
// active ones, so Digging costs 3 for the first part and 0 for the next. Entries without that
// flag, such as Claw, cost their full price on each placement.
int EditorController::GetImprovementCost() const {
    if (!improvementInfo) return 0;
    const EditorImprovement::Info& info = *improvementInfo;
    if (info.oneTimePurchase) {
        const bool owned =
            Progress::get().passiveAbility.name == info.name ||
            std::any_of(Progress::get().abilities.begin(), Progress::get().abilities.end(),
                        [&](const Progress::Ability& a) { return a.name == info.name; });
        if (owned) return 0;
    }
    return info.cost;
}

bool EditorController::IsImprovementBuyable() const {
    return Progress::get().points >= GetImprovementCost();
}

// Takes a price, not a new total: SetPoints(3) adds -3 to the record, SetPoints(-4) gives 4 back,
// and SetPoints(0) rewrites the text after the record was changed elsewhere. INT_MIN has no
// positive counterpart in an int, so it becomes INT_MAX instead of being negated.
void EditorController::SetPoints(int value) {
    // Checked: the record bounds what it loads, but a price is the catalogue's.
    Progress::get().points =
        Progress::addPoints(Progress::get().points, value == INT_MIN ? INT_MAX : -value);
    // Widened before multiplying, since five times a large int total would overflow.
    if (pointsAmountText)
        pointsAmountText->text =
            std::to_string(static_cast<long long>(Progress::get().points) * displayFactor);
}

// The selection is cleared and the action goes back to idle before any check, so a refused
// placement ends the same way as a successful one.
bool EditorController::SetImprovement(bool success, bool created) {
    UnselectImprovement();
    BeginIdle();
    if (!success || !improvementInfo) return false;
    // A part being moved was paid for when it was placed: nothing is bought again, so its
    // price is not asked for again either.
    if (created) return true;
    if (!IsImprovementBuyable()) {
        Communique("Not enough points");
        return false;
    }
    // Read before SetAbility, which makes the ability owned: after it GetImprovementCost would
    // give 0 for a one-time purchase.
    const int price = GetImprovementCost();
    const bool result = improvementInfo->IsAbility() ? SetAbility() : true;
    if (result) SetPoints(price);
    return result;
}

// Owning the ability already counts as success, so a second part with the same ability takes no
// second slot. A full slot list returns false with the record unchanged, and SetImprovement then
// charges nothing.
bool EditorController::SetAbility() {
    if (!improvementInfo) return false;
    const EditorImprovement::Info& info = *improvementInfo;
    if (info.IsUnlocked()) return true;
    Progress::Ability ability(info.name, 0);
    if (info.passive) {
        if (!Progress::get().passiveAbility.name.empty()) {
            Communique("Passive abilities limit reached");
            return false;
        }
        Progress::get().passiveAbility = ability;
        ShowAbilityIcon(passiveSlot, info.name);
        return true;
    }
    if (Progress::get().abilities.size() >= static_cast<size_t>(activeSlots)) {
        Communique("Active abilities limit reached");
        return false;
    }
    // The size before push_back is the index the new ability gets, and so its icon slot.
    const int slot = static_cast<int>(Progress::get().abilities.size());
    Progress::get().abilities.push_back(ability);
    ShowAbilityIcon(slot, info.name);
    return true;
}

// Only parts paid for on each placement are refunded: selling a Claw gives 4 back. A one-time
// purchase refunds nothing, as its ability stays in the record.
void EditorController::SellImprovement(const std::string& name) {
    auto info = EditorImprovement::Find(improvementsInfo, name);
    if (!info || info->oneTimePurchase || info->cost == 0) return;
    SetPoints(-info->cost);
}

// --- upgrades

Progress::Ability* EditorController::AbilityInfo() const {
    if (abilityInfo == passiveSlot)
        return Progress::get().passiveAbility.name.empty() ? nullptr
                                                           : &Progress::get().passiveAbility;
    if (abilityInfo < 0 || abilityInfo >= static_cast<int>(Progress::get().abilities.size()) ||
        abilityInfo >= activeSlots)
        return nullptr;
    // Points into the record's own vector, so it must not be kept across a change of that list.
    return &Progress::get().abilities[static_cast<size_t>(abilityInfo)];
}

// AbilityInfo reads the slot from the member, so the new id is set first and put back if that slot
// holds no ability with a catalogue entry.
void EditorController::ShowUpgradeWindow(int id) {
    const int previous = abilityInfo;
    abilityInfo = id;
    Progress::Ability* ability = AbilityInfo();
    auto info = ability ? EditorImprovement::Find(improvementsInfo, ability->name) : nullptr;
    if (!info) {
        abilityInfo = previous;
        return;
    }
    improvementInfo = info;
    ShowUpgradeWindow();
}

void EditorController::ShowUpgradeWindow() {
    controlBlock = true;
    Progress::Ability* ability = AbilityInfo();
    if (!ability || !improvementInfo) return;
    if (improvementInfo->IsMaxed(ability->level)) {
        Communique("Ability maxed out");
        return;
    }
    if (upgradeCostText)
        upgradeCostText->text = std::to_string(
            static_cast<long long>(improvementInfo->UpgradeCost(ability->level)) * displayFactor);
    if (upgradeDescriptionText)
        upgradeDescriptionText->text = improvementInfo->UpgradeDescription(ability->level);
    if (upgradeObject) upgradeObject->setActive(true);
}

void EditorController::HideUpgradeWindow() {
    if (upgradeObject) upgradeObject->setActive(false);
}

void EditorController::UpgradeImprovement() {
    Progress::Ability* ability = AbilityInfo();
    // Choosing an entry elsewhere can change improvementInfo while the slot stays; without the
    // name check the price of one ability could be charged for another.
    if (!ability || !improvementInfo || ability->name != improvementInfo->name) return;
    if (improvementInfo->IsMaxed(ability->level)) {
        HideUpgradeWindow();
        return;
    }
    const int price = improvementInfo->UpgradeCost(ability->level);
    if (Progress::get().points < price) {
        Communique("Not enough points");
        return;
    }
    // Recorded after the last refusal and before points and level change, so a refused upgrade
    // adds no undo step and one undo reverts both.
    history.Record(CaptureState());
    SetPoints(price);
    ability->level = std::max(ability->level, 0) + 1;
    // Opening the window again refreshes price and text for the new level.
    if (improvementInfo->IsMaxed(ability->level))
        HideUpgradeWindow();
    else
        ShowUpgradeWindow();
    Communique("Upgraded");
}
