/*
 * Builds the text and number table that describe one catalogue entry. ForRecord looks up the level
 * in the player's progress through OwnedLevel and passes it to Of, which fills the description
 * from two name-keyed helpers: summaryOf for the sentence and valuesAt for the rows. Of calls
 * valuesAt once for the present level and once for the next, then joins the two lists by position,
 * so the helper has to keep its rows in a fixed order. Names are matched as exact strings, so a
 * renamed entry has to be renamed in both helpers too.
 */
#include "editor/PartDescription.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "abilities/AirBomb.hpp"
#include "abilities/Camouflage.hpp"
#include "abilities/Claw.hpp"
#include "abilities/Cobweb.hpp"
#include "abilities/Digging.hpp"
#include "abilities/DiggingAction.hpp"
#include "abilities/Jumping.hpp"
#include "abilities/Running.hpp"
#include "abilities/Shooting.hpp"
#include "abilities/Sonar.hpp"
#include "abilities/Wing.hpp"
#include "core/Engine.hpp"
#include "core/Main.hpp"
#include "editor/EditorController.hpp"
#include "play/creature/Creature.hpp"
#include "play/creature/CreatureLoader.hpp"
#include "record/Progress.hpp"

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

std::string times(float v) {
    return "\xC3\x97" + PartDescription::Number(v);  // ×
}

std::string seconds(float v) {
    return PartDescription::Number(v) + " s";
}

std::string yesNo(bool v) {
    return v ? "Yes" : "No";
}

// The rows of an entry at one level; the same labels in the same order at every level.
Values valuesAt(const std::string& name, int level) {
    if (name == "Running") {
        const auto v = Running::ValuesAt(level);
        return {{"Stamina", PartDescription::Number(v.startCost)},
                {"Stamina/s", PartDescription::Number(v.costPerSecond)},
                {"Speed", times(v.speedBoost)},
                {"Turning", PartDescription::Number(static_cast<float>(v.agility)) + "\xC2\xB0/s"}};
    }
    if (name == "Jumping") {
        const auto v = Jumping::ValuesAt(level);
        // The leap homes in on food for the part of it after targeting.
        const float homing = v.duration > 0 ? 1 - v.targeting / v.duration : 0;
        // Were targeting 0.75 of a leap lasting 1, homing would be 0.25 and the row "Last 25%".
        // Anything that rounds to 0 percent, or a targeting time longer than the leap, reads "No".
        const int percent = static_cast<int>(std::lround(homing * 100));
        return {{"Stamina", PartDescription::Number(v.startCost)},
                {"Speed", times(v.speedBoost)},
                {"Leap", seconds(v.duration)},
                {"Homing", percent > 0 ? "Last " + std::to_string(percent) + "%" : "No"},
                {"Food reach", PartDescription::Number(static_cast<float>(v.detectionArea))}};
    }
    if (name == "Wing") {
        const auto v = Wing::ValuesAt(level);
        return {{"Stamina/s", PartDescription::Number(v.costPerSecond)},
                {"Speed", times(v.speed)},
                {"Unseen", yesNo(v.invisibility)}};
    }
    // Draws on two abilities' values: the start cost and digging time come from Digging, the
    // running cost and speed from DiggingAction. The digging time is counted in fixed steps, so it
    // is divided by the step rate to get seconds; 25 steps at 50 a second would show as 0.5 s.
    if (name == "Digging") {
        const auto v = Digging::ValuesAt(level);
        const auto under = DiggingAction::ValuesAt(level);
        return {{"Stamina", PartDescription::Number(v.startCost)},
                {"Stamina/s", PartDescription::Number(under.costPerSecond)},
                {"Digging in", seconds(static_cast<float>(v.diggingTime) /
                                       static_cast<float>(Engine::fixedFrameRate))},
                {"Speed under", times(under.speedController)}};
    }
    if (name == "Camouflage") {
        const auto v = Camouflage::ValuesAt(level);
        return {{"Stamina/s", PartDescription::Number(v.costPerSecond)}, {"Speed", times(v.speed)}};
    }
    // The damage row is a rate, not the damage of one blow: at 50 steps a second with a blow every
    // 10 steps, a damage of 2 would show as 10.
    if (name == "Claw") {
        const auto v = Claw::ValuesAt(level);
        // A blow lands every break_ steps: its damage per second per claw.
        const float perSecondDamage = v.damage * static_cast<float>(Engine::fixedFrameRate) /
                                      static_cast<float>(Claw::break_);
        return {{"Stamina/s", PartDescription::Number(v.costPerSecond)},
                {"Damage/s", PartDescription::Number(perSecondDamage)},
                {"Holds aim", yesNo(v.lockRotation)}};
    }
    // The level only decides whether spikes poison; how long the poison lasts is one engine-wide
    // constant, so the row reads the same at every level that has it.
    if (name == "Shooting") {
        const auto v = Shooting::ValuesAt(level);
        return {{"Stamina", PartDescription::Number(v.startCost)},
                {"Damage", PartDescription::Number(v.damage)},
                {"Spike speed", PartDescription::Number(static_cast<float>(v.speed))},
                {"Poison",
                 v.poison ? seconds(static_cast<float>(Engine::durationOfSpikePoisoning)) : "No"}};
    }
    // Only the x scale is shown, as the size of the whole web.
    if (name == "Cobweb") {
        const auto v = Cobweb::ValuesAt(level);
        return {{"Stamina", PartDescription::Number(v.startCost)},
                {"Holds", seconds(v.data.duration)},
                {"Size", times(v.data.scale.x)},
                {"Lasts", seconds(v.data.timeOfLife)}};
    }
    if (name == "AirBomb") {
        const auto v = AirBomb::ValuesAt(level);
        return {{"Stamina", PartDescription::Number(v.startCost)},
                {"Range", PartDescription::Number(static_cast<float>(v.range))},
                {"Stun", v.stun > 0 ? seconds(v.stun) : "No"}};
    }
    if (name == "Sonar") {
        const auto v = Sonar::ValuesAt(level);
        return {{"Stamina", PartDescription::Number(v.startCost)},
                {"Shows for", seconds(static_cast<float>(v.duration))},
                {"Shows prey", yesNo(v.plantEater)}};
    }
    // Swimming, Antidote and Spider have no cost to read, so their stamina row is the fixed word
    // "None", which keeps stamina first as in the other tables.
    if (name == "Swimming")
        return {{"Stamina", "None"}, {"Swim speed", times(Creature::SwimSpeedAt(level))}};
    // The share is a fraction shown as a whole percentage: 0.5 becomes "50%", and 0 becomes
    // "None".
    if (name == "Antidote") {
        const float share = CreatureLoader::PoisonResistenceAt(level);
        return {{"Stamina", "None"},
                {"Poison", share > 0 ? std::to_string(std::lround(share * 100)) + "%" : "None"}};
    }
    if (name == "Spider") return {{"Stamina", "None"}};
    // A name without a branch gives no rows, so Of leaves the table empty for it.
    return {};
}

std::string summaryOf(const std::string& name) {
    static const std::pair<const char*, const char*> texts[] = {
        {"Normal", "Plain legs to walk on. Every creature needs at least one pair."},
        {"Running",
         "Runs fast but turns slowly, straight on with no steering. Press again to stop."},
        {"Jumping", "Leaps straight over water, walls and creatures. Upgraded, it lands on food."},
        {"Digging", "Digs in, then moves unseen under the ground. Press again to come up."},
        {"Swimming", "Swims through water instead of drowning in it. Always on."},
        {"Spider", "Walks over every web, its own and others', without being caught. Always on."},
        {"Hand", "An arm that holds a Claw or Spikes: place it, then put one on it."},
        {"Tail", "A tail that holds Spikes at the end of the body."},
        {"Claw", "Hurts every creature it touches while the attack runs. Put it on a hand."},
        {"Shooting", "Each spike fires once; a lone spike hits twice as hard. On a hand or tail."},
        {"Wing", "Flies over everything until stamina runs out. Press again to land."},
        {"Sonar", "Shows for a while where the hunters are, even off the screen."},
        {"Cobweb", "Lays a web behind you that holds the first creature to step in, you too."},
        {"Camouflage", "Hunters neither see nor eat you while it lasts. Press again to stop."},
        {"AirBomb", "Drops a bomb behind you; press again to blow it up and push all near away."},
        {"Antidote", "Poison holds you half as long; upgraded, it cannot hurt you. Always on."},
    };
    // A name missing from the table falls through to the eye text below, so a new entry that is
    // not an eye needs its own line above.
    for (const auto& [key, text] : texts)
        if (name == key) return text;
    // Every eye.
    return "An eye for your creature's look; it changes nothing in play.";
}

}  // namespace

// Prints two decimals, then trims: 1.50 becomes "1.5" and 2.00 becomes "2". Infinity and NaN give
// "?".
std::string PartDescription::Number(float value) {
    if (!std::isfinite(value)) return "?";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string s = buffer;
    // The decimal point stops this loop, so zeros of the whole part survive: "100.00" shrinks to
    // "100." and then loses its point.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0"; the sign is dropped
    // here.
    return s == "-0" ? "0" : s;
}

// Fills the description in stages and returns early for a plain body part and for an ability
// without upgrades. The fields not reached by then keep their defaults, which is how the headings
// stay empty in both cases.
PartDescription PartDescription::Of(const EditorImprovement::Info& info, bool owned, int level) {
    PartDescription d;
    d.title = Main::AddSpacesToSentence(info.name);
    d.summary = summaryOf(info.name);
    if (!info.IsAbility()) {
        d.state = "Body part";
        d.nextStep = "Drag it onto your creature";
        return d;
    }
    const int maxLevel = info.MaxLevel();
    // An entry that is not owned is described at level 0 whatever level was passed, which also
    // absorbs the -1 from OwnedLevel. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp does not allow.
    d.level = owned ? std::clamp(level, 0, std::max(maxLevel, 0)) : 0;
    d.hasNext = !info.IsMaxed(d.level);
    const Values now = valuesAt(info.name, d.level);
    const Values next = d.hasNext ? valuesAt(info.name, d.level + 1) : Values{};
    // Pairs the rows by index and takes the label from the present level. At the highest level the
    // next list is empty, so each row gets an empty next value.
    for (size_t i = 0; i < now.size(); ++i)
        d.rows.push_back({now[i].first, now[i].second, i < next.size() ? next[i].second : ""});
    if (maxLevel == 0) {
        d.state = owned ? "Owned" : "Not bought yet";
        d.nextStep = "It has no upgrades";
        return d;
    }
    // At level 2 of 5 the headings are "Level 2" and "Level 3" and the state is "Level 2 of 5"; at
    // level 5 the second heading stays empty and the state is "Highest level".
    d.nowHeading = "Level " + std::to_string(d.level);
    if (d.hasNext) d.nextHeading = "Level " + std::to_string(d.level + 1);
    if (!owned)
        d.state = "Not bought yet";
    else if (d.hasNext)
        d.state = "Level " + std::to_string(d.level) + " of " + std::to_string(maxLevel);
    else
        d.state = "Highest level";
    if (d.hasNext) {
        // Costs are scaled by displayFactor for show: with a factor of 10, a cost of 3 would read
        // as 30 points.
        const int price = info.UpgradeCost(d.level) * EditorController::displayFactor;
        d.nextStep =
            "Next: " + info.UpgradeDescription(d.level) + ", " + std::to_string(price) + " points";
    } else {
        d.nextStep = "Fully upgraded";
    }
    return d;
}

// Passive abilities are looked up in the record's single passive slot, the others in its list,
// where the first entry of that name counts. A stored level below 0 is raised to 0, because -1 is
// kept for "not owned" and ForRecord decides ownership by the sign alone.
int PartDescription::OwnedLevel(const EditorImprovement::Info& info) {
    if (!info.IsAbility()) return -1;
    if (info.passive)
        return Progress::get().passiveAbility.name == info.name
                   ? std::max(Progress::get().passiveAbility.level, 0)
                   : -1;
    for (const Progress::Ability& a : Progress::get().abilities)
        if (a.name == info.name) return std::max(a.level, 0);
    return -1;
}

PartDescription PartDescription::ForRecord(const EditorImprovement::Info& info) {
    const int level = OwnedLevel(info);
    return Of(info, level >= 0, level);
}
