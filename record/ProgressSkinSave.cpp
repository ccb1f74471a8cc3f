// Saving a slot's record and its skin as one, so that a crash at any moment leaves the slot with
// the old record and the old skin or with the new record and the new skin:
//   1. the new skin is written whole beside the real one, as "<slot>.png.new";
//   2. one transaction saves the record and sets the pendingSkin marker, and commits;
//   3. the new skin is renamed over the real one (and the folder flushed), then the marker is
//      deleted.
// A crash before the commit leaves the old record with its untouched skin, and the new skin is a
// stray that RecoverSkinSave deletes at the next start-up. A crash after it leaves the marker,
// and RecoverSkinSave completes step 3 (a rename already done has consumed the new skin, so
// repeating the step is safe).
#include <spdlog/spdlog.h>

#include "engine/storage/Files.hpp"
#include "engine/storage/Png.hpp"
#include "record/Progress.hpp"
#include "record/ProgressKeys.hpp"

using progress_detail::newSkinPath;
using progress_detail::pendingSkinKey;
using progress_detail::reachedDiskStep;
using progress_detail::Writer;

namespace {

// Step 3. Returns false when the skin could not be put in place; the marker then stays, and the
// next start-up tries again.
bool placeNewSkin(int slot) {
    const std::string fresh = newSkinPath(slot);
    if (eng::files::exists(fresh)) {
        if (eng::Status moved = eng::files::move(fresh, progress_detail::skinPath(slot)); !moved) {
            spdlog::error("record: cannot put the new skin of slot {} in place: {}", slot,
                          moved.message());
            return false;
        }
        reachedDiskStep();
    }
    if (eng::Status cleared = Progress::store().deleteKey(pendingSkinKey); !cleared) {
        spdlog::error("record: cannot clear {}: {}", pendingSkinKey, cleared.message());
        return false;
    }
    reachedDiskStep();
    return true;
}

void dropNewSkin(int slot) {
    if (eng::Status removed = eng::files::remove(newSkinPath(slot)); !removed)
        spdlog::warn("record: {}", removed.message());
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
    if (s.inTransaction()) {
        spdlog::error(
            "record: slot {} cannot be saved with its skin inside another transaction; "
            "nothing changed",
            slot);
        return false;
    }
    if (!progress_detail::settleInterrupted()) {
        spdlog::error("record: an earlier removal or save is unfinished; slot {} is not saved",
                      slot);
        return false;
    }
    if (eng::Status written = eng::files::writeWhole(newSkinPath(slot), skinFile); !written) {
        spdlog::error("record: cannot write the new skin of slot {}: {}; nothing changed", slot,
                      written.message());
        return false;
    }
    reachedDiskStep();

    auto transaction = s.begin();
    if (!transaction.active()) {
        spdlog::error("record: cannot start saving slot {}; nothing changed", slot);
        dropNewSkin(slot);
        return false;
    }
    const int failuresBefore = Writer::failures;
    Save(colors, textureId);
    Writer::setInt(pendingSkinKey, slot);
    if (Writer::failures != failuresBefore) {
        transaction.rollback();
        spdlog::error("record: saving slot {} failed; it is left as it was", slot);
        dropNewSkin(slot);
        return false;
    }
    if (eng::Status committed = transaction.commit(); !committed) {
        spdlog::error("record: cannot commit slot {}: {}", slot, committed.message());
        // A failed commit rolls back, the marker with it; if it somehow stuck, finish.
        if (s.hasKey(pendingSkinKey))
            placeNewSkin(slot);
        else
            dropNewSkin(slot);
        return false;
    }
    reachedDiskStep();
    if (placeNewSkin(slot)) return true;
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

void Progress::RecoverSkinSave() {
    auto& s = store();
    if (s.inTransaction()) return;  // a marker seen here might not be committed yet
    if (s.hasKey(pendingSkinKey)) {
        const int slot = s.getInt(pendingSkinKey);
        spdlog::info("record: finishing the save of slot {} that was interrupted", slot);
        if (!placeNewSkin(slot)) return;
    }
    // New skins of saves that never committed, and the temporary files of skins that were being
    // written whole when the process died.
    progress_detail::deleteStrayFiles({".png.new", ".png.tmp-"}, "skins that were not finished");
}

bool Progress::BackUp() {
    auto& s = store();
    if (s.inTransaction()) {
        spdlog::error("record: no backup is taken inside a transaction");
        return false;
    }
    if (!progress_detail::settleInterrupted()) {
        spdlog::warn("record: an interrupted removal or save is unfinished; the last backup stays");
        return false;
    }
    if (eng::Status kept = s.backUp(); !kept) {
        spdlog::error("record: {}", kept.message());
        return false;
    }
    return true;
}
