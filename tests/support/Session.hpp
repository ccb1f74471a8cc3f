#pragma once

namespace hatchling::test {

// Puts the running session's state back as a fresh start of the executable has it: no scene's
// objects, nothing published, no creatures counted, the record empty in memory and no store
// attached, the network answer and the stage's enemy values unset, the Menu as the current
// scene; the data folder stays. Each test starts in a session of its own (giveEachTestASession):
// a test calls this only to start over within itself, as a second run of the game would.
void resetSession();

// Runs every test of the executable in a game session of its own (the tests' main calls it).
void giveEachTestASession();

}  // namespace hatchling::test
