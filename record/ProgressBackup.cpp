// Keeping good copies of the store: a backup never replaces the newest copy with a store that has
// lost creatures the player did not remove (each removal counts itself in the store), so a store
// emptied behind the game's back (a power cut, an outside tool) cannot take the last good copy
// with it.
#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "record/Progress.hpp"
#include "record/ProgressKeys.hpp"

namespace progress_detail {

int slotCount(const eng::KeyValueStore& s) {
    int slots = 0;
    while (s.hasKey(std::to_string(slots) + "a"))
        ++slots;
    return slots;
}

}  // namespace progress_detail

namespace {

using progress_detail::slotCount;

// True, with a log line and the reason kept for the player, when backing the store up now would
// replace a copy that holds more creatures than this run can account for.
bool wouldLoseCreatures(eng::KeyValueStore& s) {
    Progress::get().backupRefusal.clear();
    if (s.inMemory()) return false;
    (void)s.waitForBackup();  // the newest copy is the one last asked for
    auto newest = s.openBackup();
    if (!newest) return false;  // no copy yet (or one that cannot be read): nothing to lose
    const int kept = slotCount(*newest.value());
    const int now = slotCount(s);
    using progress_detail::removalsKey;
    const long long removedSince =
        static_cast<long long>(s.getInt(removalsKey)) - newest.value()->getInt(removalsKey);
    if (now >= kept - std::max(removedSince, 0LL)) return false;
    Progress::get().backupRefusal = fmt::format(
        "Your saved game holds {} creature{} where its last copy holds {}. The copy is kept as it "
        "is.",
        now, now == 1 ? "" : "s", kept);
    spdlog::error("record: the store holds {} creatures, its newest backup {}; the backup stays",
                  now, kept);
    return true;
}

}  // namespace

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
    if (wouldLoseCreatures(s)) return false;
    if (eng::Status kept = s.backUp(); !kept) {
        spdlog::error("record: {}", kept.message());
        return false;
    }
    return true;
}

bool Progress::BackUpInBackground() {
    auto& s = store();
    if (s.inTransaction()) {
        spdlog::error("record: no backup is taken inside a transaction");
        return false;
    }
    if (s.hasKey(progress_detail::pendingSkinShiftKey)) return BackUp();
    if (wouldLoseCreatures(s)) return false;
    if (eng::Status started = s.backUpInBackground(); !started) {
        spdlog::error("record: {}", started.message());
        return false;
    }
    return true;
}
