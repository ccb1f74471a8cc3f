#pragma once
#include <functional>
#include <optional>
#include <string>

#include "content/cards/CreatureCard.hpp"

// Bringing a card's creature into the store and making a card of a stored or edited creature.
namespace content::cards {

// What an import or export did: on success the slot or file, always a short text for the
// player.
struct Transfer {
    bool ok = false;
    int slot = -1;
    std::string path;
    std::string message;
};

// Makes the portrait of a creature on its stand for its card (the game's renderer); nothing
// when no picture can be drawn (a headless run), and the card draws its own.
using PortraitMaker = std::function<std::optional<eng::Image>(const CardCreature&)>;

// The number of stored creatures: slots 0 to n - 1 exist.
int storedCreatures();

// Puts the card's creature into the first free slot with one crash-safe save of its record and
// skin (a skin the card could not give is painted from its pattern and colours), then keeps a
// backup. Refused, with nothing written, when the card cannot be read or maxCreatures are
// kept already. The record in memory is left as it was.
Transfer importCard(const std::string& path);
Transfer importCreature(CardCreature creature);

// Writes the card of a creature to path (whole, the folder made if missing).
Transfer writeCard(const CardCreature& creature, const std::string& path,
                   const PortraitMaker& portrait = {});
// The card of stored slot `slot` (its skin as the game shows it). The record in memory is left
// as it was.
Transfer exportSlot(int slot, const std::string& path, const PortraitMaker& portrait = {});
// A new file name in the data folder's cards/ for a creature's card; an earlier card is never
// overwritten.
std::string newCardPath(int slot, int mission);

}  // namespace content::cards
