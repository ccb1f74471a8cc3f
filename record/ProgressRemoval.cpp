// Removing a slot and closing the gap.
//
// The store's changes run in one transaction, so after a crash the slots are either all as
// before or all moved down. The skin files must be present for whichever of the two states
// survives, so they move by duplication, never leaving a name empty:
//   1. each later skin s.png is duplicated over (s-1).png while s.png stays, so every name
//      0..N-1 always holds a file;
//   2. the folder is flushed, then the transaction commits;
//   3. only then the last file (now a copy of the one below it, or the removed slot's own skin
//      when it was the last) is deleted.
// A crash before the commit can leave a moved-down skin under a slot that kept its old record,
// but never a slot without its file.
#include <spdlog/spdlog.h>

#include "core/Info.hpp"
#include "engine/storage/Files.hpp"
#include "record/Progress.hpp"
#include "record/ProgressKeys.hpp"

using progress_detail::key;
using progress_detail::Writer;

namespace {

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

}  // namespace

void Progress::RemoveCreature(int removed) {
    if (removed < 0) {
        spdlog::warn("record: there is no slot {} to remove", removed);
        return;
    }
    auto& s = store();
    auto transaction = s.begin();
    if (!transaction.active()) {
        spdlog::error("record: cannot start removing slot {}; nothing changed", removed);
        return;
    }
    const int failuresBefore = Writer::failures;
    id = removed;
    while (HasNextSave()) {
        GetNextCreature();
        const Colors colors = LoadColors();
        const int textureId = LoadOtherEditorChanges();
        const std::string source = TexturePath();
        id -= 1;
        if (!eng::files::exists(source)) {
            spdlog::warn("record: skin {} is missing; slot {} keeps the skin file it had", source,
                         id);
        } else if (eng::Status moved = eng::files::duplicate(source, TexturePath()); !moved) {
            spdlog::error("record: cannot move skin {}: {}", source, moved.message());
        }
        Save(colors, textureId);
        id += 1;
    }
    Load();
    deleteSlotKeys();

    if (Writer::failures != failuresBefore) {
        transaction.rollback();
        spdlog::error("record: removing slot {} failed; the stored slots are left as they were",
                      removed);
        return;
    }
    const std::string folder = eng::files::folderOf(TexturePath());
    if (eng::Status synced = eng::files::syncFolder(folder); !synced)
        spdlog::warn("record: {}", synced.message());
    if (eng::Status committed = transaction.commit(); !committed) {
        spdlog::error("record: cannot commit the removal of slot {}: {}", removed,
                      committed.message());
        return;
    }
    if (eng::Status deleted = eng::files::remove(TexturePath()); !deleted)
        spdlog::warn("record: {}", deleted.message());
    else if (eng::Status synced = eng::files::syncFolder(folder); !synced)
        spdlog::warn("record: {}", synced.message());
}
