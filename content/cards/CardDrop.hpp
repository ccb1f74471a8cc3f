#pragma once
#include "engine/core/System.hpp"

namespace content::cards {

// Brings in every file dropped on the window (or a script's "drop" line) as a creature card, in
// any scene: in the menu the new creature walks into the gallery at once and the menu's message
// says so; elsewhere a notice tells the player, and the gallery shows it next time. A file that
// is no card is refused with its reason, and nothing is written; so is any card while a new
// creature, not saved yet, holds the first free slot.
class CardDropSystem : public eng::System {
public:
    void beginFrame(eng::World& world) override;
};

}  // namespace content::cards
