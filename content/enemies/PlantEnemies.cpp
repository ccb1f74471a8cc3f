// The 21 plant eaters, weakest first: pastel grazers that only flee (0-8), then ones that dig,
// hide and grow spiked tails (9-14), then big armoured browsers in ochre and rust with spiked
// hands and claws (15-20). Swimmers and web walkers among them.
#include "content/enemies/EnemyTable.hpp"

namespace content {

namespace {

using enemyDraft::Draft;
using enemyDraft::Profile;

// Alpha is fixed at 255, so both body colours of an entry are opaque.
eng::Color32 plantRgb(uint8_t r, uint8_t g, uint8_t b) {
    return {r, g, b, 255};
}

// The order of the add calls is the order of the table, and so decides the index in
// "Enemy/Plant/<i>" and the stage where a creature appears. Stage 8 meets entries 8/4 = 2 and 3,
// Mintmouse and Lilypad. An entry inserted in the middle shifts all later ones, and
// plantEnemyCount has to follow.
std::vector<EnemyEntry> buildPlantEnemies() {
    const auto c = plantRgb;
    std::vector<Draft> d;
    // Room for the full roster up front keeps the drafts from being moved as the list grows.
    d.reserve(plantEnemyCount);
    // The fixed 1 is the plant food type, which makes enemyRoster set meatEater to false. The
    // returned reference points into d, so a chain must be finished before the next add, which
    // could move the drafts if the reserved room ran out.
    const auto add = [&](const char* name, Profile p, float scale) -> Draft& {
        return d.emplace_back(name, p, scale, 1);
    };
    // Scale, speed and sensor radius never fall from one entry to the next; keep a new entry
    // between its neighbours' values. Legs are given before the other parts because the parts list
    // is expected to start with them.
    add("Cloverkin", Profile::Round, 0.74f)
        .colors(c(160, 220, 170), c(240, 250, 235))
        .pattern(0)
        .speed(8.0f)
        .sensor(4.0f)
        .legs({"Normal"})
        .eyes("Small Eye");
    add("Budling", Profile::Round, 0.76f)
        .colors(c(170, 210, 235), c(245, 250, 255))
        .pattern(3)
        .speed(8.1f)
        .sensor(4.1f)
        .legs({"Normal"})
        .eyes("Eye");
    // The "Running" legs and the "Running" ability are separate calls. When an entry changes its
    // parts, its abilities have to be changed by hand to match.
    add("Mintmouse", Profile::Pear, 0.78f)
        .colors(c(150, 210, 200), c(235, 250, 240))
        .pattern(2)
        .speed(8.4f)
        .sensor(4.2f)
        .legs({"Running"})
        .eyes("Small Eye")
        .tail()
        .ability("Running");
    // Legs are listed from the tail forward, so the swimming pair is at the rear and the normal
    // pair in front. Swimming is given as the passive here, not as an active ability.
    add("Lilypad", Profile::Round, 0.8f)
        .colors(c(110, 190, 180), c(220, 245, 230))
        .pattern(2)
        .speed(8.4f)
        .sensor(4.3f)
        .legs({"Swimming", "Normal"})
        .eyes("Eye")
        .passive("Swimming");
    add("Petalpuff", Profile::Round, 0.82f)
        .colors(c(200, 180, 230), c(250, 240, 250))
        .pattern(3)
        .speed(8.5f)
        .sensor(4.4f)
        .legs({"Jumping", "Normal"})
        .eyes("Fly Eye")
        .ability("Jumping");
    // Camouflage is an ability without a matching part: the legs, eyes and tail here do not carry
    // its name.
    add("Sproutback", Profile::Pear, 0.84f)
        .colors(c(140, 200, 110), c(220, 240, 190))
        .pattern(4)
        .speed(8.6f)
        .sensor(4.5f)
        .legs({"Normal", "Normal"})
        .eyes("Eye")
        .tail()
        .ability("Camouflage");
    add("Reedwader", Profile::Long, 0.84f)
        .colors(c(100, 170, 150), c(210, 235, 200))
        .pattern(4)
        .speed(8.7f)
        .sensor(4.6f)
        .legs({"Swimming", "Swimming"})
        .eyes("Snake Eye")
        .tail()
        .passive("Swimming");
    add("Mossmole", Profile::Pear, 0.86f)
        .colors(c(130, 160, 110), c(200, 190, 150))
        .pattern(2)
        .speed(8.7f)
        .sensor(4.7f)
        .legs({"Digging", "Normal"})
        .eyes("Small Eye")
        .tail()
        .ability("Digging")
        .ability("Camouflage");
    // The spinneret is the part for the "Cobweb" ability, while the "Spider" legs go with the
    // passive of the same name, so this entry needs both calls.
    add("Vinewalker", Profile::Long, 0.88f)
        .colors(c(150, 190, 90), c(230, 240, 180))
        .pattern(4)
        .speed(8.8f)
        .sensor(4.8f)
        .legs({"Spider", "Spider"})
        .eyes("Spider Eye")
        .spinneret()
        .tail()
        .ability("Cobweb")
        .passive("Spider");
    // From here on tails hold spikes, which is what the "Shooting" ability goes with. Earlier
    // tails are called without an argument and hold nothing.
    add("Spinehog", Profile::Round, 0.9f)
        .colors(c(170, 180, 90), c(240, 230, 170))
        .pattern(1)
        .speed(8.9f)
        .sensor(4.9f)
        .legs({"Normal", "Normal"})
        .tail("Shooting")
        .eyes("Eye")
        .ability("Shooting");
    add("Barkshell", Profile::Bulk, 0.92f)
        .colors(c(160, 140, 80), c(210, 190, 120))
        .pattern(2)
        .speed(8.9f)
        .sensor(5.0f)
        .legs({"Digging", "Digging"})
        .tail("Shooting")
        .eyes("Small Eye")
        .ability("Digging")
        .ability("Shooting")
        .passive("Antidote");
    // Feelers are the part behind "Sonar", so the two are added together, as in the later entries
    // that have them.
    add("Shadeleaf", Profile::Long, 0.95f)
        .colors(c(100, 150, 80), c(200, 220, 120))
        .pattern(4)
        .speed(9.2f)
        .sensor(5.2f)
        .legs({"Running", "Running"})
        .tail("Shooting")
        .eyes("Eye")
        .feelers()
        .ability("Running")
        .ability("Camouflage")
        .ability("Shooting")
        .ability("Sonar");
    add("Lotus Drifter", Profile::Pear, 1.0f)
        .colors(c(190, 150, 200), c(250, 230, 240))
        .pattern(3)
        .speed(9.2f)
        .sensor(5.3f)
        .legs({"Swimming", "Swimming", "Swimming"})
        .tail("Shooting")
        .eyes("Fly Eye")
        .ability("Shooting")
        .passive("Swimming");
    // The first entry with arms. Its spikes are in the hands and it has no tail, so "Shooting"
    // rests on the arms alone.
    add("Thistlehorn", Profile::Round, 1.02f)
        .colors(c(200, 180, 70), c(110, 130, 50))
        .pattern(1)
        .speed(9.4f)
        .sensor(5.5f)
        .legs({"Normal", "Running", "Normal"})
        .arms("Shooting")
        .eyes("Eye")
        .ability("Running")
        .ability("Shooting");
    add("Thornspinner", Profile::Long, 1.04f)
        .colors(c(180, 160, 60), c(70, 80, 40))
        .pattern(4)
        .speed(9.5f)
        .sensor(5.6f)
        .legs({"Spider", "Spider", "Spider"})
        .arms("Shooting")
        .spinneret()
        .eyes("Spider Eye")
        .ability("Cobweb")
        .ability("Shooting")
        .passive("Spider");
    add("Bramblebuck", Profile::Wedge, 1.08f)
        .colors(c(210, 150, 60), c(250, 220, 160))
        .pattern(1)
        .speed(9.8f)
        .sensor(5.8f)
        .legs({"Running", "Running", "Running"})
        .arms("Shooting")
        .tail("Shooting")
        .eyes("Eye")
        .ability("Running")
        .ability("Shooting");
    // Claws in the hands and spikes on the tail give "Claw" and "Shooting" a part each.
    add("Rootgrinder", Profile::Bulk, 1.1f)
        .colors(c(190, 120, 60), c(110, 80, 40))
        .pattern(2)
        .speed(9.8f)
        .sensor(6.0f)
        .legs({"Digging", "Digging", "Normal"})
        .arms("Claw")
        .tail("Shooting")
        .eyes("Small Eye")
        .ability("Digging")
        .ability("Claw")
        .ability("Shooting");
    // The part is added with wings(), but the ability name is the singular "Wing".
    add("Canopy Glider", Profile::Long, 1.12f)
        .colors(c(220, 130, 60), c(250, 210, 120))
        .pattern(4)
        .speed(10.2f)
        .sensor(6.2f)
        .legs({"Jumping", "Normal", "Normal"})
        .wings()
        .arms("Shooting")
        .tail("Shooting")
        .eyes("Fly Eye")
        .ability("Wing")
        .ability("Jumping")
        .ability("Shooting");
    add("Marsh Behemoth", Profile::Bulk, 1.16f)
        .colors(c(200, 110, 70), c(240, 220, 180))
        .pattern(3)
        .speed(10.3f)
        .sensor(6.4f)
        .legs({"Swimming", "Swimming", "Swimming"})
        .arms("Claw")
        .tail("Shooting")
        .eyes("Snake Eye")
        .feelers()
        .ability("Claw")
        .ability("Shooting")
        .ability("Sonar")
        .passive("Swimming");
    // Four pairs of legs is the most that legs() takes. Of the two arms calls, the first places
    // the spiked hands and the second puts the clawed ones further back.
    add("Thornmammoth", Profile::Bulk, 1.24f)
        .colors(c(210, 90, 50), c(120, 60, 30))
        .pattern(1)
        .speed(10.6f)
        .sensor(6.7f)
        .legs({"Normal", "Normal", "Normal", "Normal"})
        .arms("Shooting")
        .arms("Claw")
        .tail("Shooting")
        .eyes("Eye")
        .ability("Claw")
        .ability("Shooting")
        .passive("Antidote");
    // Shooting starts at level 1, the one entry here with a level above 0. With a stage level of
    // 0, enemyRecord gives it Shooting 1 and its other abilities 0; once the stage level reaches
    // 1, the entry's own value makes no difference.
    add("Elder Stag", Profile::Wedge, 1.28f)
        .colors(c(190, 60, 40), c(250, 200, 120))
        .pattern(4)
        .speed(11.0f)
        .sensor(7.0f)
        .legs({"Running", "Running", "Running", "Running"})
        .arms("Shooting")
        .arms("Claw")
        .tail("Shooting")
        .eyes("Eye")
        .feelers()
        .ability("Running")
        .ability("Claw")
        .ability("Shooting", 1)
        .ability("Sonar");

    // Copies the finished entries out in the same order; the drafts are dropped when the function
    // returns.
    std::vector<EnemyEntry> out;
    out.reserve(d.size());
    for (const Draft& e : d)
        out.push_back(e.entry());
    return out;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may hold the
// reference and index it without copying.
const std::vector<EnemyEntry>& plantEnemyTable() {
    static const std::vector<EnemyEntry> table = buildPlantEnemies();
    return table;
}

}  // namespace content
