#pragma once
#include <string>
#include <string_view>

// Key names, guarded writes and removal files of the creature record; used by the record's
// sources and its tests only.
namespace progress_detail {

// The slot number of the current record, then the suffix, then the element index if any.
std::string key(std::string_view suffix);
std::string key(std::string_view suffix, int index);
std::string key(std::string_view suffix, std::string_view index);

// A stored list length; a negative or absurd one reads as 0 with a log line.
int readCount(const std::string& key);

// Writes to the record's store. A failed write is logged and counted, so the enclosing
// Progress::Atomic rolls back instead of committing half a record.
struct Writer {
    static inline int failures = 0;
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);
    static void remove(const std::string& key);
};

// Set while a slot removal's skins are being put in place: written in the same transaction
// that moves the records down, deleted once every skin file belongs to its slot's record again.
// It holds the number of the removed slot, as an int. Slot keys begin with a digit, so this one
// (like the other components' "Control" and "Options") can never collide with them; readers
// that do not know it never look at it.
inline constexpr const char* pendingSkinShiftKey = "pendingSkinShift";

// The prepared skin of a removal: the skin that becomes slot's once the records have moved,
// kept beside the real one as "<slot>.png.shift" until then.
std::string shiftedSkinPath(int slot);

// Called after every step of a removal that reaches the disk (a prepared skin, a flush, the
// commit, a rename, a deletion). Unset in the game; crash tests stop a process at each step.
inline void (*removalStepHook)() = nullptr;

}  // namespace progress_detail
