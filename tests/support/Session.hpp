#pragma once

namespace hatchling::test {

// Puts the game's session back as a fresh start of the executable has it: no scene's objects,
// nothing published, no creatures counted, the record empty in memory and no store attached,
// the network answer and the stage's enemy values unset, the Menu as the current scene. Tests
// that build game objects call it when they start and when they end, so no test sees what
// another left behind.
void resetSession();

}  // namespace hatchling::test
