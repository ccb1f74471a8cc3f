// The record's files in the data folder: each slot's skin and the files that removals and saves
// with a skin keep beside it while they run.
#include <spdlog/spdlog.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/Info.hpp"
#include "engine/storage/Files.hpp"
#include "record/Progress.hpp"
#include "record/ProgressKeys.hpp"

namespace progress_detail {

std::string skinPath(int slot) {
    return Info::get().path + std::to_string(slot) + ".png";
}

// Slot 3 and save 7 give "3.png.new-7" beside "3.png".
std::string newSkinPath(int slot, int save) {
    return skinPath(slot) + ".new-" + std::to_string(save);
}

std::string shiftedSkinPath(int slot) {
    return skinPath(slot) + ".shift";
}

// Derived from a skin's path, so stray files are looked for exactly where skins are written.
std::string dataFolder() {
    return eng::files::folderOf(skinPath(0));
}

bool settleInterrupted() {
    auto& s = Progress::get().store();
    // RecoverRemoval may be unable to finish and leave the key set, so the key is asked for again
    // in the result.
    if (s.hasKey(pendingSkinShiftKey)) Progress::get().RecoverRemoval();
    const bool skinsPlaced = Progress::get().RecoverSkinSave();
    return skinsPlaced && !s.hasKey(pendingSkinShiftKey);
}

bool readyToRewriteSlots(int slot, std::string_view cannotBe, std::string_view otherwise) {
    // Checked before settling, so that no recovery work starts while another transaction is open.
    if (Progress::get().store().inTransaction()) {
        spdlog::error("record: slot {} cannot be {} inside another transaction; nothing changed",
                      slot, cannotBe);
        return false;
    }
    if (!settleInterrupted()) {
        spdlog::error("record: an earlier removal or save is unfinished; slot {} {}", slot,
                      otherwise);
        return false;
    }
    return true;
}

void deleteStrayFiles(std::initializer_list<std::string_view> suffixes, std::string_view what) {
    std::error_code ec;
    std::vector<std::filesystem::path> strays;
    // The error code keeps the walk from throwing. An error, such as a missing folder, ends it,
    // and strays found so far are still deleted.
    for (std::filesystem::directory_iterator it(dataFolder(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t digits = name.find_first_not_of("0123456789");
        // Skips names that do not start with a digit and names made only of digits. In
        // "12.png.new-4" digits is 2, and the suffix is compared from there, as a prefix of what
        // remains.
        if (digits == 0 || digits == std::string::npos) continue;
        for (std::string_view suffix : suffixes)
            if (name.compare(digits, suffix.size(), suffix) == 0) {
                strays.push_back(it->path());
                break;
            }
    }
    // Deletion waits until the walk is over, since removing entries while a directory is being
    // iterated may or may not show in the iteration.
    for (const auto& stray : strays)
        if (eng::Status removed = eng::files::remove(stray.string()); !removed)
            spdlog::warn("record: {}", removed.message());
    if (!strays.empty()) spdlog::info("record: deleted {} file(s) of {}", strays.size(), what);
}

}  // namespace progress_detail
