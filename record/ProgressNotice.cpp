/*
 * Turns the store's repair report into one message to show the player, or an empty string when
 * nothing was repaired. An empty damagedCopy selects the wording for a missing saved game;
 * otherwise the file was found empty or damaged and its new name is given. Within both cases the
 * outcome separates a restored copy from a start with no creatures. Paths are cut to bare file
 * names.
 */
#include <spdlog/fmt/fmt.h>

#include <ctime>
#include <filesystem>

#include "record/Progress.hpp"

namespace {

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string localTime(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    // A four-digit year gives 16 characters, as in "2031-04-09 17:05", so the text and its
    // terminator fit.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

}  // namespace

std::string Progress::StoreNotice() {
    using Outcome = eng::KeyValueStore::Repair::Outcome;
    const auto& repair = store().repair();
    if (repair.outcome == Outcome::None) return {};
    int creatures = 0;
    // Slots are numbered from 0 without gaps, so the first missing "a" key ends the count: with 0a
    // and 1a present the message says 2 creatures.
    while (store().hasKey(std::to_string(creatures) + "a"))
        ++creatures;
    if (repair.damagedCopy.empty()) {
        if (repair.outcome == Outcome::Restored)
            return fmt::format(
                "Your saved game was missing. The copy kept on {} has been restored, with {} "
                "creature{}.",
                localTime(repair.backupTime), creatures, creatures == 1 ? "" : "s");
        return fmt::format(
            "Your saved game was missing and its copy could not be used, so the game starts with "
            "no creatures. The copy was set aside as {}.",
            fileName(repair.damagedBackupCopy));
    }
    const char* found = repair.emptied ? "found empty" : "damaged";
    if (repair.outcome == Outcome::Restored)
        return fmt::format(
            "Your saved game was {}. The copy kept on {} has been restored, with {} "
            "creature{}. The {} file was set aside as {}.",
            found, localTime(repair.backupTime), creatures, creatures == 1 ? "" : "s",
            repair.emptied ? "empty" : "damaged", fileName(repair.damagedCopy));
    if (repair.damagedBackupCopy.empty())
        return fmt::format(
            "Your saved game was damaged and there was no copy to restore, so the game starts "
            "with no creatures. The damaged file was set aside as {}.",
            fileName(repair.damagedCopy));
    return fmt::format(
        "Your saved game was damaged and its copy could not be used either, so the game starts "
        "with no creatures. Both files were set aside, as {} and {}.",
        fileName(repair.damagedCopy), fileName(repair.damagedBackupCopy));
}
