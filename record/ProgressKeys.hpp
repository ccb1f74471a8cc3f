#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/SessionState.hpp"
#include "engine/storage/KeyValueStore.hpp"

// Key names, guarded writes and removal files of the creature record; used by the record's
// sources and its tests only.
namespace progress_detail {

// The slot number of the current record, then the suffix, then the element index if any.
std::string key(std::string_view suffix);
std::string key(std::string_view suffix, int index);
std::string key(std::string_view suffix, std::string_view index);

// A stored list length; a negative or absurd one reads as 0 with a log line.
int readCount(const std::string& key);
// A stored int within [low, high]; one outside reads as the nearest bound, with a log line.
int readBounded(const std::string& key, int low, int high);
// A stored float; one that is not finite (only damage can store one) reads as 0, one beyond
// ±Progress::maxStoredMagnitude as that bound, with a log line.
float readFloat(const std::string& key);

// Deletes the elements suffix k of the current slot with k >= count: what a longer, earlier list
// left behind.
void deleteListTail(std::string_view suffix, int count);

// Writes to the record's store. A failed write is logged and counted, so the enclosing
// Progress::get().Atomic rolls back instead of committing half a record.
struct Writer : SessionState<Writer> {
    int failures = 0;
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);
    static void remove(const std::string& key);
};

// The number of slots of a store: slots are numbered from 0 and each has an "<n>a" key.
int slotCount(const eng::KeyValueStore& s);

// How many slots the player has removed, ever: counted in each removal's own transaction, so a
// backup taken before a removal (or one that a crash kept from following it) may hold that many
// creatures more than the store, and no more. Slot keys begin with a digit, so this one can never
// collide with them.
inline constexpr const char* removalsKey = "removals";

// Set while a slot removal's skins are being put in place: written in the same transaction
// that moves the records down, deleted once every skin file belongs to its slot's record again.
// It holds the number of the removed slot, as an int. Slot keys begin with a digit, so this one
// (like the other components' "Control" and "Options") can never collide with them; readers
// that do not know it never look at it.
inline constexpr const char* pendingSkinShiftKey = "pendingSkinShift";

// The prepared skin of a removal: the skin that becomes slot's once the records have moved,
// kept beside the real one as "<slot>.png.shift" until then.
std::string shiftedSkinPath(int slot);

// The number of the last save with a skin, committed in the same transaction as its record. The
// new skin of save g is written beside the real one as "<slot>.png.new-<g>" before the commit and
// renamed into place after it, so a file of the stored number belongs to a committed save whose
// rename is still to come, and any other ".png.new…" file to one that never committed. Slot keys
// begin with a digit, so this one can never collide with them.
inline constexpr const char* skinSaveKey = "skinSave";
std::string newSkinPath(int slot, int save);

std::string skinPath(int slot);
std::string dataFolder();

// Finishes what an interrupted removal or save with a skin left. Returns true when nothing is
// left unfinished, so that slots and skins may change again.
bool settleInterrupted();

// Whether a removal or a save with a skin may start on slot now: no other transaction is open and
// settleInterrupted() left nothing unfinished. Otherwise logs why, with what the slot cannot be
// (`cannotBe`: "removed", ...) and what becomes of it (`otherwise`: "stays", ...), and says no.
bool readyToRewriteSlots(int slot, std::string_view cannotBe, std::string_view otherwise);

// Deletes the files of the data folder named a slot number followed by one of the suffixes (and
// anything after it, as in the temporary files of a whole write, "3.png.tmp-…").
void deleteStrayFiles(std::initializer_list<std::string_view> suffixes, std::string_view what);

// Called after every step of a removal or a save with its skin that reaches the disk (a written
// skin, a flush, a commit, a rename, a deletion). Unset in the game; crash tests stop a process
// at each step.
inline void (*diskStepHook)() = nullptr;
inline void reachedDiskStep() {
    if (diskStepHook) diskStepHook();
}

}  // namespace progress_detail
