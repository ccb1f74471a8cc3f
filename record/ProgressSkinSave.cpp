// Saving a slot's record and its skin as one, so that a crash or a power cut at any moment leaves
// the slot with the old record and the old skin or with the new record and the new skin. Each
// such save has a number g, one more than the last:
//   1. the new skin is written whole (flushed, folder included) beside the real one, as
//      "<slot>.png.new-<g>";
//   2. one transaction saves the record and stores g as the number of the last save, and commits;
//   3. the new skin is renamed over the real one.
// A crash before the commit leaves the old record with its untouched skin; the new skin's number
// is not the stored one, so RecoverSkinSave deletes it as a stray at the next start-up. A crash
// after it leaves the stored number naming the new skin, and RecoverSkinSave renames it (when the
// rename was done, or lost with a power cut and so to do again, the file tells). The folder is not
// flushed after step 3: the next change of the data folder flushes it before its own commit, and
// until then a lost rename is redone at start-up. Nothing is deleted after a save, so it costs
// three flushes: the skin, the folder, the commit.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/storage/Files.hpp"
#include "engine/storage/Png.hpp"
#include "record/Progress.hpp"
#include "record/ProgressKeys.hpp"

using progress_detail::newSkinPath;
using progress_detail::reachedDiskStep;
using progress_detail::skinSaveKey;
using progress_detail::Writer;

namespace {

// The slot of a new skin of the given save, from its file name, or -1 when the name is another.
int slotOfNewSkin(const std::string& name, int save) {
    const std::string tail = ".png.new-" + std::to_string(save);
    const size_t digits = name.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos || name.compare(digits, std::string::npos, tail))
        return -1;
    int slot = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + digits, slot);
    return error == std::errc{} && end == name.data() + digits ? slot : -1;
}

bool placeNewSkin(int slot, int save) {
    if (eng::Status placed =
            eng::files::rename(newSkinPath(slot, save), progress_detail::skinPath(slot));
        !placed) {
        spdlog::error("record: cannot put the new skin of slot {} in place: {}", slot,
                      placed.message());
        return false;
    }
    reachedDiskStep();
    return true;
}

}  // namespace

bool Progress::SaveWithSkin(const Colors& colors, int textureId,
                            std::span<const uint8_t> skinFile) {
    const int slot = id;
    auto& s = store();
    if (slot < 0) {
        spdlog::error("record: there is no slot {} to save", slot);
        return false;
    }
    if (!progress_detail::readyToRewriteSlots(slot, "saved with its skin", "is not saved"))
        return false;
    const int save = std::max(s.getInt(skinSaveKey), 0) % INT_MAX + 1;
    const std::string fresh = newSkinPath(slot, save);
    if (eng::Status written = eng::files::writeWhole(fresh, skinFile); !written) {
        spdlog::error("record: cannot write the new skin of slot {}: {}; nothing changed", slot,
                      written.message());
        return false;
    }
    reachedDiskStep();

    auto drop = [&] {
        if (eng::Status removed = eng::files::remove(fresh); !removed)
            spdlog::warn("record: {}", removed.message());
    };
    auto transaction = s.begin();
    if (!transaction.active()) {
        spdlog::error("record: cannot start saving slot {}; nothing changed", slot);
        drop();
        return false;
    }
    const int failuresBefore = Writer::get().failures;
    Save(colors, textureId);
    Writer::setInt(skinSaveKey, save);
    if (Writer::get().failures != failuresBefore) {
        transaction.rollback();
        spdlog::error("record: saving slot {} failed; it is left as it was", slot);
        drop();
        return false;
    }
    if (eng::Status committed = transaction.commit(); !committed) {
        spdlog::error("record: cannot commit slot {}: {}", slot, committed.message());
        // A failed commit rolls back, the number with it; if it somehow stuck, finish.
        if (s.getInt(skinSaveKey) == save)
            placeNewSkin(slot, save);
        else
            drop();
        return false;
    }
    reachedDiskStep();
    if (placeNewSkin(slot, save)) return true;
    spdlog::error("record: slot {} is saved; its skin is put in place at the next start", slot);
    return false;
}

bool Progress::SaveWithSkin(const Colors& colors, int textureId, const eng::Image& skin) {
    auto file = eng::png::encode(skin);
    if (!file) {
        spdlog::error("record: cannot encode the skin of slot {}: {}; nothing changed", id,
                      file.message());
        return false;
    }
    return SaveWithSkin(colors, textureId, std::span<const uint8_t>(file.value()));
}

bool Progress::RecoverSkinSave() {
    auto& s = store();
    if (s.inTransaction()) return false;  // a number read here might not be committed yet
    // Saves are numbered from 1: with no number stored, every new skin is a stray.
    const int save = s.hasKey(skinSaveKey) ? s.getInt(skinSaveKey) : 0;
    bool placed = true;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(progress_detail::dataFolder(), ec), end;
         !ec && it != end; it.increment(ec)) {
        const int slot = save > 0 ? slotOfNewSkin(it->path().filename().string(), save) : -1;
        if (slot < 0) continue;
        spdlog::info("record: finishing the save of slot {} that was interrupted", slot);
        placed = placeNewSkin(slot, save);
        if (eng::Status synced = eng::files::syncFolder(progress_detail::dataFolder()); !synced)
            spdlog::warn("record: {}", synced.message());
        break;  // saves run one at a time: there is at most one
    }
    if (!placed) return false;  // the committed skin stays for the next attempt
    // New skins of saves that never committed, and the temporary files of skins that were being
    // written whole when the process died.
    progress_detail::deleteStrayFiles({".png.new", ".png.tmp-"}, "skins that were not finished");
    return placed;
}

bool Progress::KeepRepaintedSkin(const eng::Image& skin) {
    auto& s = store();
    if (id < 0 || !s.hasKey(std::to_string(id) + "a") || s.inTransaction()) return false;
    if (!progress_detail::settleInterrupted()) return false;
    auto file = eng::png::encode(skin);
    eng::Status written =
        file ? eng::files::writeWhole(TexturePath(), file.value()) : eng::Error{file.message()};
    if (!written) {
        spdlog::warn("record: the repainted skin of slot {} is not kept: {}", id,
                     written.message());
        return false;
    }
    spdlog::info("record: kept the repainted skin of slot {}", id);
    return true;
}
