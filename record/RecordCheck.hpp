#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Checks a data folder left by a run of the game against the rules of the creature record: the
// slots are contiguous from 0 with no keys of other slots (a creature begun but not finished may
// leave keys in the first free slot only), each slot's counts, levels, food type and numbers lie
// in their bounds with no list element beyond its count, each slot has a skin that is a picture
// of the skin's size, no removal or save is left unfinished, and the backup is a sound store that
// does not hold creatures the store lost. For scripts and tests that run the game from outside.
namespace record_check {

// The problems found, one sentence each; empty when the folder keeps every rule.
std::vector<std::string> checkDataFolder(const std::string& folder, int32_t applicationId);

// The number of slots of the folder's store (-1 when it cannot be read).
int slotsIn(const std::string& folder, int32_t applicationId);

}  // namespace record_check
