// Removing a slot and closing the gap, so that a crash at any moment leaves every slot's record
// and skin file belonging to the same creature.
//
// The records move in one store transaction: after a crash they are either all as before or all
// moved down. The skins must switch at the same moment, but a batch of renames is not atomic, so
// they are prepared beside the real ones first and only put in place once the records have moved:
//   1. each later skin s.png is duplicated to (s-1).png.shift, leaving every real skin as it is,
//      and the folder is flushed;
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
#include <filesystem>
#include <system_error>

#include "core/Info.hpp"
#include "engine/storage/Files.hpp"
#include "record/Progress.hpp"
#include "record/ProgressKeys.hpp"

using progress_detail::key;
using progress_detail::pendingSkinShiftKey;
using progress_detail::shiftedSkinPath;
using progress_detail::Writer;

std::string progress_detail::shiftedSkinPath(int slot) {
    return Info::path + std::to_string(slot) + ".png.shift";
}

namespace {

constexpr std::string_view shiftSuffix = ".png.shift";

std::string skinPath(int slot) {
    return Info::path + std::to_string(slot) + ".png";
}
std::string dataFolder() {
    return eng::files::folderOf(skinPath(0));
}
void reached() {
    if (progress_detail::removalStepHook) progress_detail::removalStepHook();
}
bool slotExists(int slot) {
    return Progress::store().hasKey(std::to_string(slot) + "a");
}

// Every key of the current slot, for the list lengths of the record in memory.
void deleteSlotKeys() {
    Writer::remove(key("a"));
    for (size_t k = 0; k < Progress::abilities.size(); ++k) {
        Writer::remove(key("an", static_cast<int>(k)));
        Writer::remove(key("al", static_cast<int>(k)));
    }
    Writer::remove(key("an"));
    Writer::remove(key("al"));
    for (int k = 0; k < Engine::bonesInSkieleton; ++k)
        Writer::remove(key("bs", k));
    Writer::remove(key("c0"));
    Writer::remove(key("c1"));
    Writer::remove(key("ft"));
    Writer::remove(key("i"));
    for (size_t i = 0; i < Progress::improvementInfos.size(); ++i) {
        const int k = static_cast<int>(i);
        for (const char* suffix : {"in", "ix", "iy", "iz", "ir", "ic", "ih"})
            Writer::remove(key(suffix, k));
    }
    Writer::remove(key("t"));
    Writer::remove(key("pt"));
    Writer::remove(key("ms"));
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
            spdlog::warn("record: skin {} is missing; slot {} keeps the skin file it had", source,
                         slot - 1);
            made = eng::files::remove(prepared);  // a stray from an earlier attempt
        }
        if (!made) {
            spdlog::error("record: cannot prepare skin {}: {}; nothing changed", source,
                          made.message());
            dropPrepared(first, slot);
            return false;
        }
        reached();
    }
    if (eng::Status synced = eng::files::syncFolder(dataFolder()); !synced) {
        spdlog::error("record: {}; nothing changed", synced.message());
        dropPrepared(first, last);
        return false;
    }
    reached();
    return true;
}

// Step 3 after the records of first+1..last have moved down. Returns false when a skin could
// not be put in place; the marker then stays, and the next start-up tries again.
bool placeSkins(int first, int last) {
    bool placed = true;
    for (int slot = first; slot < last; ++slot) {
        const std::string prepared = shiftedSkinPath(slot);
        if (!eng::files::exists(prepared)) continue;  // in place already, or had no source
        std::error_code ec;
        std::filesystem::rename(prepared, skinPath(slot), ec);
        if (ec) {
            spdlog::error("record: cannot put skin {} in place: {}", prepared, ec.message());
            placed = false;
            continue;
        }
        reached();
    }
    if (!placed) return false;
    if (eng::Status deleted = eng::files::remove(skinPath(last)); !deleted) {
        spdlog::error("record: {}", deleted.message());
        return false;
    }
    reached();
    if (eng::Status synced = eng::files::syncFolder(dataFolder()); !synced) {
        spdlog::error("record: {}", synced.message());
        return false;
    }
    reached();
    if (eng::Status cleared = Progress::store().deleteKey(pendingSkinShiftKey); !cleared) {
        spdlog::error("record: cannot clear {}: {}", pendingSkinShiftKey, cleared.message());
        return false;
    }
    reached();
    return true;
}

// Prepared skins that no pending removal will use: left by a crash before a commit.
void deleteStrays() {
    std::error_code ec;
    std::vector<std::filesystem::path> strays;
    for (std::filesystem::directory_iterator it(dataFolder(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t digits = name.find_first_not_of("0123456789");
        if (digits == 0 || digits == std::string::npos) continue;
        // Also the half-made copies that a crash inside a duplication leaves ("….shift.tmp-…").
        if (name.compare(digits, shiftSuffix.size(), shiftSuffix) == 0)
            strays.push_back(it->path());
    }
    for (const auto& stray : strays)
        if (eng::Status removed = eng::files::remove(stray.string()); !removed)
            spdlog::warn("record: {}", removed.message());
    if (!strays.empty())
        spdlog::info("record: deleted {} skin(s) of a removal that did not finish", strays.size());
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
    deleteStrays();
}

void Progress::RemoveCreature(int removed) {
    if (removed < 0) {
        spdlog::warn("record: there is no slot {} to remove", removed);
        return;
    }
    auto& s = store();
    if (s.inTransaction()) {
        spdlog::error(
            "record: slot {} cannot be removed inside another transaction; nothing "
            "changed",
            removed);
        return;
    }
    if (s.hasKey(pendingSkinShiftKey)) RecoverRemoval();
    if (s.hasKey(pendingSkinShiftKey)) {
        spdlog::error("record: an earlier removal is unfinished; slot {} stays", removed);
        return;
    }
    int last = removed;
    while (slotExists(last + 1))
        ++last;
    if (!prepareSkins(removed, last)) return;

    auto transaction = s.begin();
    if (!transaction.active()) {
        spdlog::error("record: cannot start removing slot {}; nothing changed", removed);
        dropPrepared(removed, last);
        return;
    }
    const int failuresBefore = Writer::failures;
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
    deleteSlotKeys();
    Writer::setInt(pendingSkinShiftKey, removed);

    if (Writer::failures != failuresBefore) {
        transaction.rollback();
        spdlog::error("record: removing slot {} failed; the stored slots are left as they were",
                      removed);
        dropPrepared(removed, last);
        return;
    }
    if (eng::Status committed = transaction.commit(); !committed) {
        spdlog::error("record: cannot commit the removal of slot {}: {}", removed,
                      committed.message());
        // A failed commit rolls back, the marker with it; if it somehow stuck, finish.
        if (s.hasKey(pendingSkinShiftKey))
            placeSkins(removed, last);
        else
            dropPrepared(removed, last);
        return;
    }
    reached();
    placeSkins(removed, last);
}
