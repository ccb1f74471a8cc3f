/*
 * Judges SQLite files by querying them and moves or copies them whole, keeping no state between
 * calls. The caller opens and closes the source connection; only the copy's connection belongs to
 * this code. In restoreFromBackup, inspect() runs its checks through probe(), a sound backup goes
 * on to copyDatabase(), and an unusable one is closed before setAside() renames it.
 */
#include "engine/storage/StoreFile.hpp"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <ctime>
#include <filesystem>

#include "engine/storage/Files.hpp"

namespace eng::store_file {

namespace {

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

Status run(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
    Error e{message ? message : sqlite3_errmsg(db)};
    sqlite3_free(message);
    return e;
}

}  // namespace

// Folds SQLITE_ROW and SQLITE_DONE into SQLITE_OK, so code is nonzero only on failure and row
// tells a found row from an empty result. A NULL cell leaves text empty and number 0.
Probe probe(sqlite3* db, const char* sql) {
    Probe p;
    sqlite3_stmt* s = nullptr;
    p.code = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (p.code != SQLITE_OK) return p;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        p.row = true;
        if (auto* t = sqlite3_column_text(s, 0)) p.text = reinterpret_cast<const char*>(t);
        p.number = sqlite3_column_int64(s, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    p.code = rc;
    sqlite3_finalize(s);
    return p;
}

bool isDamage(int code) {
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff gives 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
}

std::string inspect(sqlite3* db, int& code, int32_t applicationId) {
    // Opening a connection does not read the file yet, so this first query is where a file that is
    // no database shows itself.
    Probe id = probe(db, "PRAGMA application_id");
    code = id.code;
    if (id.code != SQLITE_OK) return std::string("unreadable: ") + sqlite3_errmsg(db);
    Probe check = probe(db, "PRAGMA quick_check");
    code = check.code;
    if (check.code != SQLITE_OK) return std::string("check failed: ") + sqlite3_errmsg(db);
    if (check.text != "ok") {
        // The query itself succeeded, so code is still SQLITE_OK and must be set for isDamage() to
        // recognise the damage.
        code = SQLITE_CORRUPT;
        std::string summary = check.text.substr(0, 200);
        for (char& ch : summary)
            if (ch == '\n') ch = ' ';
        return "integrity check: " + summary;
    }
    Probe tables = probe(db, "SELECT count(*) FROM sqlite_master WHERE name <> 'kv'");
    Probe ours = probe(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='kv'");
    code = tables.code != SQLITE_OK ? tables.code : ours.code;
    if (code != SQLITE_OK) return std::string("schema unreadable: ") + sqlite3_errmsg(db);
    const bool empty = tables.number == 0 && ours.number == 0;
    // A new database passes whatever applicationId is expected. One without tables but with id 7
    // falls through and is refused, even when 7 is expected, because kv is missing.
    if (empty && id.number == 0) return {};
    if (id.number != applicationId || tables.number != 0 || ours.number != 1) {
        code = SQLITE_NOTADB;
        return "not a store of this application";
    }
    return {};
}

bool holdsNothing(sqlite3* db) {
    const Probe tables = probe(db, "SELECT count(*) FROM sqlite_master");
    return tables.code == SQLITE_OK && tables.number == 0;
}

std::string setAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::string base = path + ".damaged-" + timeStamp();
    std::string target = base;
    // Stamps count whole seconds, so a second file set aside within the same second gets "-1"
    // appended.
    for (int n = 1; fs::exists(target) && n < 1000; ++n)
        target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        spdlog::error("store: cannot move damaged {} aside: {}", path, ec.message());
        return {};
    }
    // SQLite finds these by the database's name plus the suffix. Renaming them alike keeps the WAL
    // with its file, and a database placed at path later does not meet a stale one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, target + suffix, ignored);
    }
    spdlog::warn("store: kept the damaged file as {}", target);
    return target;
}

Status copyDatabase(sqlite3* source, const std::string& path,
                    const std::function<Status()>& beforePlacing) {
    const std::string temp = files::temporaryNameFor(path);
    sqlite3* copy = nullptr;
    auto fail = [&](const std::string& why) -> Status {
        sqlite3_close(copy);
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            (void)files::remove(temp + suffix);
        return Error{"store: cannot copy the store to " + path + ": " + why};
    };
    if (sqlite3_open_v2(temp.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return fail(copy ? sqlite3_errmsg(copy) : "out of memory");
    // The copy is flushed once, whole, before it is renamed into place: until then nobody reads
    // it, so it needs neither a journal nor syncs of its own.
    if (Status s = run(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF"); !s)
        return fail(s.message());
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    if (!backup) return fail(sqlite3_errmsg(copy));
    // -1 copies all pages in one call. The backup is finished before either result is checked, so
    // that fail() can close copy; both are checked because sqlite3_backup_finish() does not report
    // a step stopped by SQLITE_BUSY or SQLITE_LOCKED.
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) return fail(sqlite3_errstr(stepped));
    if (finished != SQLITE_OK) return fail(sqlite3_errstr(finished));
    // The pages of a WAL store mark the copy as one too; a rollback journal makes it a file that
    // opens on its own, read-only included, without companion files.
    const Probe mode = probe(copy, "PRAGMA journal_mode=DELETE");
    if (mode.code != SQLITE_OK || mode.text != "delete")
        return fail("journal mode " + mode.text + ": " + sqlite3_errmsg(copy));
    const int closed = sqlite3_close(copy);
    // Cleared so that a later fail() does not close the connection twice.
    copy = nullptr;
    if (closed != SQLITE_OK) return fail(sqlite3_errstr(closed));
    if (beforePlacing)
        if (Status ready = beforePlacing(); !ready) return fail(ready.message());
    if (Status placed = files::replaceWith(temp, path); !placed)
        return Error{"store: " + placed.message()};
    return {};
}

// Call it only while no copy to path is running: a live temporary file looks like an abandoned
// one. A folder that cannot be listed ends the scan silently.
void deleteUnfinishedCopies(const std::string& path) {
    namespace fs = std::filesystem;
    // For "data/store.db" this is "store.db.tmp-", which also catches a copy's -journal and -wal
    // files but not names beginning "store.db.backup.tmp-".
    const std::string prefix = fs::path(path).filename().string() + ".tmp-";
    std::error_code ec;
    std::vector<fs::path> unfinished;
    for (fs::directory_iterator it(files::folderOf(path), ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename().string().compare(0, prefix.size(), prefix) == 0)
            unfinished.push_back(it->path());
    for (const auto& file : unfinished)
        if (Status removed = files::remove(file.string()); !removed)
            spdlog::warn("store: {}", removed.message());
    if (!unfinished.empty())
        spdlog::info("store: deleted {} unfinished copy file(s) of {}", unfinished.size(), path);
}

}  // namespace eng::store_file
