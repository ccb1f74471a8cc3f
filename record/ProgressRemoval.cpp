// Removing a slot and closing the gap, so that a crash at any moment leaves every slot's record
// and skin file belonging to the same creature.
//
// The records move in one store transaction: after a crash they are either all as before or all
// moved down. The skins must switch at the same moment, but a batch of renames is not atomic, so
// they are prepared beside the real ones first and only put in place once the records have moved:
//   1. each later skin s.png is duplicated to (s-1).png.shift (an empty file when s.png is
//      missing, which step 3 turns into no skin for slot s-1 rather than another creature's),
//      leaving every real skin as it is, and the folder is flushed;
//   2. one transaction moves the records down, deletes the last slot's keys and sets the
//      pendingSkinShift marker, and commits;
//   3. each prepared skin is renamed over its slot's skin, the last slot's skin is deleted, the
//      folder is flushed, and only then the marker is deleted.
// A crash before the commit leaves the old records with their untouched skins; the prepared
// files are strays, deleted by RecoverRemoval at the next start-up. A crash after it leaves the
// marker, and RecoverRemoval completes step 3 with the prepared files that remain (renames
// already done have consumed theirs, so repeating the step is safe).
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/Info.hpp"
#include "engine/storage/Files.hpp"
#include "record/Progress.hpp"
#include "record/ProgressKeys.hpp"

using progress_detail::pendingSkinShiftKey;
using progress_detail::shiftedSkinPath;
using progress_detail::Writer;

namespace {

using progress_detail::dataFolder;
using progress_detail::reachedDiskStep;
using progress_detail::skinPath;

bool slotExists(int slot) {
    return Progress::get().store().hasKey(std::to_string(slot) + "a");
}

// Every key of the slot: its number followed by a letter, whatever lists it once held.
void deleteSlotKeys(int slot) {
    const std::string number = std::to_string(slot);
    for (const std::string& k : Progress::get().store().keysWithPrefix(number))
        if (k.size() > number.size() && std::isalpha(static_cast<unsigned char>(k[number.size()])))
            Writer::remove(k);
}

// The slot number a key or file name begins with, when the character after it is one of the
// given ones; -1 otherwise.
int leadingSlot(const std::string& name, bool (*followedBy)(char)) {
    const size_t digits = name.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos || digits > 9) return -1;
    return followedBy(name[digits]) ? std::stoi(name.substr(0, digits)) : -1;
}
bool letter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool dot(char c) {
    return c == '.';
}

// What a creature begun but never finished left above the last slot: its keys (the body-shape
// editor saves shape and food before the slot exists) go in the removal's transaction.
void deleteKeysAbove(int last) {
    for (const std::string& k : Progress::get().store().keys())
        if (leadingSlot(k, letter) > last) Writer::remove(k);
}

// ...and its skin goes once the records have moved.
bool deleteSkinsAbove(int last) {
    std::error_code ec;
    std::vector<std::string> strays;
    for (std::filesystem::directory_iterator it(dataFolder(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const int slot = leadingSlot(name, dot);
        if (slot > last && name == std::to_string(slot) + ".png") strays.push_back(name);
    }
    for (const std::string& stray : strays) {
        if (eng::Status gone = eng::files::remove(Info::get().path + stray); !gone) {
            spdlog::error("record: {}", gone.message());
            return false;
        }
        reachedDiskStep();
    }
    return true;
}

void dropPrepared(int first, int last) {
    for (int slot = first; slot < last; ++slot)
        if (eng::Status removed = eng::files::remove(shiftedSkinPath(slot)); !removed)
            spdlog::warn("record: {}", removed.message());
}

// Step 1 for the slots first+1..last moving down by one. Returns false, having deleted what it
// made, when a skin could not be prepared: nothing has changed then.
bool prepareSkins(int first, int last) {
    for (int slot = first + 1; slot <= last; ++slot) {
        const std::string source = skinPath(slot);
        const std::string prepared = shiftedSkinPath(slot - 1);
        eng::Status made;
        if (eng::files::exists(source)) {
            made = eng::files::duplicate(source, prepared);
        } else {
            // Slot s-1 is about to hold creature s: the skin file it has now belongs to another
            // creature, so it goes, and the creature is painted from its record when shown.
            spdlog::warn("record: skin {} is missing; slot {} will have no skin file", source,
                         slot - 1);
            made = eng::files::writeWhole(prepared, std::string_view{});
        }
        if (!made) {
            spdlog::error("record: cannot prepare skin {}: {}; nothing changed", source,
                          made.message());
            dropPrepared(first, slot);
            return false;
        }
        reachedDiskStep();
    }
    if (eng::Status synced = eng::files::syncFolder(dataFolder()); !synced) {
        spdlog::error("record: {}; nothing changed", synced.message());
        dropPrepared(first, last);
        return false;
    }
    reachedDiskStep();
    return true;
}

// Step 3 after the records of first+1..last have moved down. Returns false when a skin could
// not be put in place; the marker then stays, and the next start-up tries again.
bool placeSkins(int first, int last) {
    bool placed = true;
    for (int slot = first; slot < last; ++slot) {
        const std::string prepared = shiftedSkinPath(slot);
        if (!eng::files::exists(prepared)) continue;  // in place already
        std::error_code ec;
        if (std::filesystem::file_size(prepared, ec) == 0 && !ec) {
            // An empty prepared skin stands for a missing one: the slot keeps no file.
            if (eng::Status gone = eng::files::remove(skinPath(slot)); !gone) {
                spdlog::error("record: {}", gone.message());
                placed = false;
                continue;
            }
            reachedDiskStep();
            if (eng::Status gone = eng::files::remove(prepared); !gone) {
                spdlog::error("record: {}", gone.message());
                placed = false;
            }
            continue;
        }
        if (eng::Status put = eng::files::rename(prepared, skinPath(slot)); !put) {
            spdlog::error("record: cannot put skin {} in place: {}", prepared, put.message());
            placed = false;
            continue;
        }
        reachedDiskStep();
    }
    if (!placed) return false;
    if (eng::Status deleted = eng::files::remove(skinPath(last)); !deleted) {
        spdlog::error("record: {}", deleted.message());
        return false;
    }
    reachedDiskStep();
    if (!deleteSkinsAbove(last)) return false;
    if (eng::Status synced = eng::files::syncFolder(dataFolder()); !synced) {
        spdlog::error("record: {}", synced.message());
        return false;
    }
    reachedDiskStep();
    if (eng::Status cleared = Progress::get().store().deleteKey(pendingSkinShiftKey); !cleared) {
        spdlog::error("record: cannot clear {}: {}", pendingSkinShiftKey, cleared.message());
        return false;
    }
    reachedDiskStep();
    return true;
}

}  // namespace

void Progress::RecoverRemoval() {
    auto& s = store();
    if (s.inTransaction()) return;  // a marker seen here might not be committed yet
    if (s.hasKey(pendingSkinShiftKey)) {
        int count = 0;
        while (slotExists(count))
            ++count;
        const int removed = std::max(s.getInt(pendingSkinShiftKey), 0);
        const int last = std::max(removed, count);
        spdlog::info("record: finishing the removal of slot {} that was interrupted", removed);
        if (!placeSkins(removed, last)) return;
    }
    // Prepared skins that no pending removal will use: left by a crash before a commit, with
    // the half-made copies that a crash inside a duplication leaves ("….shift.tmp-…").
    progress_detail::deleteStrayFiles({".png.shift"}, "a removal that did not finish");
}

bool Progress::RemoveCreature(int removed) {
    if (removed < 0) {
        spdlog::warn("record: there is no slot {} to remove", removed);
        return false;
    }
    auto& s = store();
    if (!progress_detail::readyToRewriteSlots(removed, "removed", "stays")) return false;
    int last = removed;
    while (slotExists(last + 1))
        ++last;
    if (!prepareSkins(removed, last)) return false;

    auto transaction = s.begin();
    if (!transaction.active()) {
        spdlog::error("record: cannot start removing slot {}; nothing changed", removed);
        dropPrepared(removed, last);
        return false;
    }
    const int failuresBefore = Writer::get().failures;
    id = removed;
    while (HasNextSave()) {
        GetNextCreature();
        const Colors colors = LoadColors();
        const int textureId = LoadOtherEditorChanges();
        id -= 1;
        Save(colors, textureId);
        id += 1;
    }
    Load();
    deleteSlotKeys(id);
    deleteKeysAbove(id);
    Writer::setInt(pendingSkinShiftKey, removed);
    const int removals = std::max(s.getInt(progress_detail::removalsKey), 0);
    Writer::setInt(progress_detail::removalsKey, removals < INT_MAX ? removals + 1 : removals);

    if (Writer::get().failures != failuresBefore) {
        transaction.rollback();
        spdlog::error("record: removing slot {} failed; the stored slots are left as they were",
                      removed);
        dropPrepared(removed, last);
        return false;
    }
    if (eng::Status committed = transaction.commit(); !committed) {
        spdlog::error("record: cannot commit the removal of slot {}: {}", removed,
                      committed.message());
        // A failed commit rolls back, the marker with it; if it somehow stuck, finish.
        if (s.hasKey(pendingSkinShiftKey))
            placeSkins(removed, last);
        else
            dropPrepared(removed, last);
        return false;
    }
    reachedDiskStep();
    // The backup must not pair the skins that have just moved with the records before the move.
    if (!placeSkins(removed, last)) return false;
    BackUp();
    return true;
}
