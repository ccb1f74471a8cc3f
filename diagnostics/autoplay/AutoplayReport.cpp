// The autoplay's part of the run summary.
#include "diagnostics/autoplay/Autoplay.hpp"
#include "diagnostics/report/Report.hpp"
#include "engine/core/World.hpp"

namespace diagnostics {

void reportAutoplay(eng::World& world, JsonObject& out) {
    // The key is written even without the system, as null, so its absence never has to be told
    // apart from a run without autoplay.
    const AutoplaySystem* system = world.system<AutoplaySystem>();
    if (!system) {
        out.setNull("autoplay");
        return;
    }
    const AutoplayStats& s = system->stats();
    JsonObject o;
    o.set("outcome", s.outcome);
    // A double holds the 64-bit count exactly up to 2^53 frames.
    o.set("frames", static_cast<double>(s.frames));
    o.set("foodEaten", s.foodEaten);
    o.set("dna", static_cast<double>(s.dna));
    o.set("stagesWon", s.stagesWon);
    o.set("stagesLost", s.stagesLost);
    JsonObject used;
    for (const auto& [name, count] : s.abilitiesUsed)
        used.set(name, count);
    o.set("abilitiesUsed", used);
    o.set("revivals", s.revivals);
    o.set("poisonedAtEnd", s.poisonedAtEnd);
    o.set("omniscient", system->options().omniscient);
    // The EditorPilot raises shopVisits the first time it finds an editor, so zero means there was
    // no shopping; the key then becomes null instead of an object of zeros.
    if (s.shopVisits > 0) {
        JsonObject shop;
        shop.set("pointsBefore", s.shopPointsBefore);
        shop.set("pointsAfter", s.shopPointsAfter);
        shop.set("bought", s.shopBought);
        shop.set("refused", s.shopRefused);
        o.set("editor", shop);
    } else {
        o.setNull("editor");
    }
    out.set("autoplay", o);
}

}  // namespace diagnostics
