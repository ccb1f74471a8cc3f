#include "engine/storage/StoreBackups.hpp"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <ctime>

#include "engine/storage/Files.hpp"
#include "engine/storage/StoreFile.hpp"

namespace eng::store_backups {

namespace {

std::time_t modifiedAt(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

}  // namespace

bool anyBackup(const std::string& path) {
    for (int g = 0; g < KeyValueStore::backupGenerations; ++g)
        if (files::exists(KeyValueStore::backupPathFor(path, g))) return true;
    return false;
}

// The store at path is damaged: puts the newest sound backup in its place and fills in what it
// did. A backup that cannot be used is set aside, so a later backup does not replace it and an
// older generation is tried.
void restoreFromBackup(const std::string& path, KeyValueStore::Repair& repair,
                       int32_t applicationId) {
    using Outcome = KeyValueStore::Repair::Outcome;
    repair.outcome = Outcome::StartedEmpty;
    if (!anyBackup(path)) {
        spdlog::warn("store: there is no backup of {}; starting an empty store", path);
        return;
    }
    for (int g = 0; g < KeyValueStore::backupGenerations; ++g) {
        const std::string backup = KeyValueStore::backupPathFor(path, g);
        if (!files::exists(backup)) continue;
        std::string problem;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(backup.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            problem = db ? sqlite3_errmsg(db) : "out of memory";
        } else {
            int code = SQLITE_OK;
            problem = store_file::inspect(db, code, applicationId);
            if (problem.empty()) {
                const std::time_t taken = modifiedAt(backup);
                const Status copied = store_file::copyDatabase(db, path);
                if (copied) {
                    sqlite3_close(db);
                    repair.outcome = Outcome::Restored;
                    repair.backupTime = taken;
                    repair.backupGeneration = g;
                    spdlog::warn("store: restored {} from its backup {}", path, backup);
                    return;
                }
                problem = copied.message();
            }
        }
        sqlite3_close(db);
        spdlog::error("store: the backup {} cannot be used ({})", backup, problem);
        const std::string kept = store_file::setAside(backup);
        if (repair.damagedBackupCopy.empty()) repair.damagedBackupCopy = kept;
    }
    spdlog::error("store: no backup of {} can be used; starting an empty store", path);
}

// Makes room for a new newest backup of path: each generation moves down one, the newest by a
// second name, so it stays in place until the new copy replaces it.
Status shiftGenerations(const std::string& path) {
    for (int g = KeyValueStore::backupGenerations - 1; g >= 1; --g) {
        const std::string from = KeyValueStore::backupPathFor(path, g - 1);
        const std::string to = KeyValueStore::backupPathFor(path, g);
        if (!files::exists(from)) continue;
        const Status moved = g == 1 ? files::duplicate(from, to) : files::rename(from, to);
        if (!moved) return moved;
    }
    return {};
}

}  // namespace eng::store_backups
