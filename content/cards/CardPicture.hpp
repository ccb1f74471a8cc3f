#pragma once
#include "content/cards/CreatureCard.hpp"

namespace content::cards {

inline constexpr int cardWidth = 512;
inline constexpr int cardHeight = 640;
// The portrait's window on the card.
inline constexpr int portraitWidth = 472;
inline constexpr int portraitHeight = 360;

// The card's picture, drawn on the CPU: a framed card in the creature's colours with its stage,
// food, colours and the icons of its parts and abilities. portrait (portraitWidth x
// portraitHeight) fills the window when given; without one the card draws the creature itself,
// a side view of its body in its own skin on a stand, so a headless run makes a whole card too.
eng::Image drawCard(const CardCreature& creature, const eng::Image* portrait);

}  // namespace content::cards
