#include "engine/storage/KeyValueStore.hpp"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>

#include "engine/storage/BrowserStorage.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/StoreBackups.hpp"
#include "engine/storage/StoreFile.hpp"

namespace eng {

namespace {

// The CHECK range matches the numbers of Type::Int to Type::String, so Type::None (0) can never be
// stored. The value column has no declared type, so SQLite keeps a value as it was bound.
constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK(type BETWEEN 1 AND 3), "
    "value NOT NULL) WITHOUT ROWID";

// Call it before closing db, because the message belongs to the connection. A null db means that
// SQLite could not even allocate the handle.
Error sqlError(sqlite3* db, const char* what) {
    return Error{std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory")};
}

// Resets a cached statement however the caller leaves, so it never holds a read lock.
struct Reset {
    sqlite3_stmt* s;
    ~Reset() {
        sqlite3_reset(s);
        // A reset alone keeps the bound values; clearing them drops SQLite's copies, and no later
        // call can run with an earlier key or value.
        sqlite3_clear_bindings(s);
    }
};

// Every statement that takes a key has it, or the lower bound of a range, as ?1. The length is
// passed because a string_view need not end in a NUL, and SQLITE_TRANSIENT makes SQLite take its
// own copy.
void bindKey(sqlite3_stmt* s, std::string_view key) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Steps the read statement to key's row: true when there is one and it holds a value of type.
bool readRow(sqlite3_stmt* s, std::string_view key, int type) {
    bindKey(s, key);
    return sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) == type;
}

// The smallest string above every string that begins with prefix; empty when there is none.
std::string pastPrefix(std::string_view prefix) {
    std::string upper(prefix);
    // A byte of 0xff cannot be raised, so it is dropped and the byte before it is raised instead:
    // "ab" gives "ac", "a\xff" gives "b", and "\xff" alone gives the empty string.
    while (!upper.empty() && static_cast<unsigned char>(upper.back()) == 0xff)
        upper.pop_back();
    if (!upper.empty())
        upper.back() = static_cast<char>(static_cast<unsigned char>(upper.back()) + 1);
    return upper;
}

}  // namespace

// The handles start as null and finalizing null does nothing, so this can be destroyed even when
// prepare() stopped halfway.
struct KeyValueStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* keys = nullptr;
    sqlite3_stmt* range = nullptr;
    ~Statements() {
        for (auto* s : {get, set, del, keys, range})
            sqlite3_finalize(s);
    }
};

// Takes ownership of db: from here on the destructor closes it, also when prepare() fails
// afterwards.
KeyValueStore::KeyValueStore(sqlite3* db, std::string path)
    : db_(db), st_(std::make_unique<Statements>()), path_(std::move(path)) {}

// The backup thread writes to backupOutcome_ in this object, and destroying a std::thread that was
// not joined ends the program, so the wait comes first.
KeyValueStore::~KeyValueStore() {
    (void)waitForBackup();
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    st_.reset();  // statements before the connection
    sqlite3_close(db_);
}

Result<std::unique_ptr<KeyValueStore>> KeyValueStore::open(const std::string& path,
                                                           int32_t applicationId) {
    store_file::deleteUnfinishedCopies(path);
    for (int g = 0; g < backupGenerations; ++g)
        store_file::deleteUnfinishedCopies(backupPathFor(path, g));
    Repair repair;
    // A store that is gone while its backup is still here lost its file, not its creatures:
    // starting empty would let the next backup overwrite the only copy left.
    if (!files::exists(path) && store_backups::anyBackup(path)) {
        spdlog::warn("store: {} is missing; looking at its backup", path);
        repair.reason = "the file was missing";
        store_backups::restoreFromBackup(path, repair, applicationId);
    }
    // The file as found; after damage, the restored backup (or a new file); after that fails
    // too, a new file.
    for (int attempt = 0; attempt < 3; ++attempt) {
        sqlite3* db = nullptr;
        int rc =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            Error e = sqlError(db, "store: cannot open");
            sqlite3_close(db);
            return e;
        }
        sqlite3_busy_timeout(db, 2000);
        sqlite3_extended_result_codes(db, 1);
        int code = SQLITE_OK;
        std::string reason = store_file::inspect(db, code, applicationId);
        // An empty file where a store was kept (there are copies of it) lost the store, as a
        // missing one did.
        if (reason.empty() && attempt == 0 && store_file::holdsNothing(db) &&
            store_backups::anyBackup(path)) {
            reason = "the file held no saved game";
            code = SQLITE_NOTADB;
            repair.emptied = true;
        }
        if (reason.empty()) {
            std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, path));
            Status s = store->prepare(applicationId);
            if (!s) return Error{s.message()};
            store->repair_ = std::move(repair);
            return store;
        }
        sqlite3_close(db);
        if (!store_file::isDamage(code) || attempt == 2)
            return Error{"store: " + path + ": " + reason};
        spdlog::warn("store: {} is damaged or foreign ({})", path, reason);
        const std::string kept = store_file::setAside(path);
        if (kept.empty()) return Error{"store: cannot replace damaged " + path};
        if (attempt == 0) {
            repair.reason = reason;
            repair.damagedCopy = kept;
            store_backups::restoreFromBackup(path, repair, applicationId);
        } else {
            // The restored copy checked out but does not open soundly: it stays aside as well.
            repair.outcome = Repair::Outcome::StartedEmpty;
            repair.damagedBackupCopy = kept;
        }
    }
    return Error{"store: cannot open " + path};
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory(std::string reason) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, ":memory:"));
    if (Status s = store->prepare(0); !s) spdlog::error("{}", s.message());
    store->unusableReason_ = std::move(reason);
    return store;
}

Result<std::unique_ptr<KeyValueStore>> KeyValueStore::openReadOnly(const std::string& path,
                                                                   int32_t applicationId) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        Error e = sqlError(db, "store: cannot open");
        sqlite3_close(db);
        return e;
    }
    int code = SQLITE_OK;
    if (std::string reason = store_file::inspect(db, code, applicationId); !reason.empty()) {
        sqlite3_close(db);
        return Error{"store: " + path + ": " + reason};
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, path));
    store->readOnly_ = true;
    store->applicationId_ = applicationId;
    // A new, empty file has no table to read: it reads as holding nothing.
    if (store_file::holdsNothing(db)) {
        if (Status s = store->exec("CREATE TEMP TABLE kv(key TEXT PRIMARY KEY, type, value)"); !s)
            return Error{s.message()};
    }
    if (Status s = store->prepareStatements(); !s) return Error{s.message()};
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInFolder(const std::string& folder,
                                                           int32_t applicationId) {
    auto opened = open(folder + "/" + fileName, applicationId);
    if (opened) return std::move(opened).value();
    spdlog::error("{}; progress will not be kept", opened.message());
    return openInMemory(opened.message());
}

Status KeyValueStore::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        Error e{std::string("store: ") + (message ? message : sqlite3_errmsg(db_))};
        // SQLite allocated the message, so it has to be freed with sqlite3_free, after its text
        // was copied into the Error.
        sqlite3_free(message);
        return e;
    }
    return {};
}

Status KeyValueStore::prepare(int32_t applicationId) {
    applicationId_ = applicationId;
#ifdef __EMSCRIPTEN__
    // The browser build has no shared memory for WAL's index; a rollback journal that is
    // deleted at each commit leaves the file whole between commits, and that file is what is
    // written back to IndexedDB after each one. A store from the desktop switches over here
    // (and back to WAL there): the file format is the same.
    const char* journalMode = "delete";
#else
    const char* journalMode = "wal";
#endif
    const store_file::Probe mode =
        store_file::probe(db_, (std::string("PRAGMA journal_mode=") + journalMode).c_str());
    if (mode.code != SQLITE_OK) return sqlError(db_, "store: journal mode");
    if (mode.text != journalMode && path_ != ":memory:")
        spdlog::warn("store: {} runs in journal mode {}", path_, mode.text);
    if (Status s = exec("PRAGMA synchronous=FULL"); !s) return s;
    if (Status s = exec(schema); !s) return s;
    if (Status s = exec(("PRAGMA application_id=" + std::to_string(applicationId)).c_str()); !s)
        return s;
    return prepareStatements();
}

Status KeyValueStore::prepareStatements() {
    struct {
        sqlite3_stmt** target;
        const char* sql;
    } statements[] = {
        {&st_->get, "SELECT type, value FROM kv WHERE key = ?1"},
        {&st_->set,
         "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&st_->del, "DELETE FROM kv WHERE key = ?1"},
        {&st_->keys, "SELECT key FROM kv ORDER BY key"},
        {&st_->range, "SELECT key FROM kv WHERE key >= ?1 AND key < ?2 ORDER BY key"},
    };
    for (auto& s : statements)
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr) !=
            SQLITE_OK)
            return sqlError(db_, "store: prepare");
    return {};
}

KeyValueStore::Type KeyValueStore::typeOf(std::string_view key) const {
    sqlite3_stmt* s = st_->get;
    Reset reset{s};
    bindKey(s, key);
    // An error while stepping is treated like an absent key, here and in the getters, which then
    // return the fallback.
    if (sqlite3_step(s) != SQLITE_ROW) return Type::None;
    int type = sqlite3_column_int(s, 0);
    return type >= 1 && type <= 3 ? static_cast<Type>(type) : Type::None;
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
    sqlite3_stmt* s = st_->get;
    Reset reset{s};
    if (!readRow(s, key, int(Type::Int))) return fallback;
    long long v = sqlite3_column_int64(s, 1);
    return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : static_cast<int>(v));
}

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
    sqlite3_stmt* s = st_->get;
    Reset reset{s};
    if (!readRow(s, key, int(Type::Float))) return fallback;
    const double v = sqlite3_column_double(s, 1);
    // Out of a float's range (only a damaged or foreign value can be) the cast is undefined.
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return v > 0 ? INFINITY : -INFINITY;
    return static_cast<float>(v);
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    sqlite3_stmt* s = st_->get;
    Reset reset{s};
    if (!readRow(s, key, int(Type::String))) return std::string(fallback);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 1))) : "";
}

Status KeyValueStore::write(sqlite3_stmt* s) {
    Reset reset{s};
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) return sqlError(db_, "store: write");
    if (depth_ == 0) browser_storage::persist();  // committed on its own
    return {};
}

Status KeyValueStore::setInt(std::string_view key, int value) {
    sqlite3_stmt* s = st_->set;
    bindKey(s, key);
    // The type is written along with the value, so setting a key of another type changes both in
    // one statement.
    sqlite3_bind_int(s, 2, int(Type::Int));
    sqlite3_bind_int(s, 3, value);
    return write(s);
}

Status KeyValueStore::setFloat(std::string_view key, float value) {
    // SQLite keeps a NaN as NULL, which would read back as another value.
    if (std::isnan(value)) return Error{"store: " + std::string(key) + ": not a number"};
    sqlite3_stmt* s = st_->set;
    bindKey(s, key);
    sqlite3_bind_int(s, 2, int(Type::Float));
    sqlite3_bind_double(s, 3, value);
    return write(s);
}

Status KeyValueStore::setString(std::string_view key, std::string_view value) {
    sqlite3_stmt* s = st_->set;
    bindKey(s, key);
    sqlite3_bind_int(s, 2, int(Type::String));
    sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return write(s);
}

Status KeyValueStore::deleteKey(std::string_view key) {
    sqlite3_stmt* s = st_->del;
    bindKey(s, key);
    return write(s);
}

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> out;
    sqlite3_stmt* s = st_->keys;
    Reset reset{s};
    while (sqlite3_step(s) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                         static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    return out;
}

std::vector<std::string> KeyValueStore::keysWithPrefix(std::string_view prefix) const {
    const std::string upper = pastPrefix(prefix);
    std::vector<std::string> out;
    // An empty prefix comes here too, and since every key matches it, all of them are returned.
    if (upper.empty()) {  // nothing sorts above the prefix: no upper bound
        for (std::string& k : keys())
            if (k.compare(0, prefix.size(), prefix) == 0) out.push_back(std::move(k));
        return out;
    }
    sqlite3_stmt* s = st_->range;
    Reset reset{s};
    // The range is half open: for "ab" it takes keys from "ab" up to but not including "ac", so
    // "ab" itself and "abz" are found.
    bindKey(s, prefix);
    sqlite3_bind_text(s, 2, upper.data(), static_cast<int>(upper.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                         static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    return out;
}

// --- backup

Status KeyValueStore::backUp() {
    if (path_ == ":memory:") return {};
    if (readOnly_) return Error{"store: a store opened to read is not backed up"};
    // Inside a transaction the copy would take this connection's uncommitted changes.
    if (inTransaction()) return Error{"store: no backup is taken inside a transaction"};
    if (Status earlier = waitForBackup(); !earlier)
        spdlog::warn("store: the last background backup had failed: {}", earlier.message());
    return store_file::copyDatabase(db_, backupPathFor(path_),
                                    [this] { return store_backups::shiftGenerations(path_); });
}

Status KeyValueStore::backUpInBackground() {
    if (path_ == ":memory:") return {};
    if (readOnly_) return Error{"store: a store opened to read is not backed up"};
    if (inTransaction()) return Error{"store: no backup is taken inside a transaction"};
#ifdef __EMSCRIPTEN__
    // No threads in the browser build: the copy is taken at once.
    return backUp();
#else
    if (Status earlier = waitForBackup(); !earlier)
        spdlog::warn("store: the last background backup had failed: {}", earlier.message());
    backup_ = std::thread([this, source = path_] {
        sqlite3* db = nullptr;
        // Read and write, never create: the copy only reads, but a WAL reader may need to
        // write the shared index; a store that vanished is not made anew.
        if (sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            backupOutcome_ = Error{"store: cannot open " + source + " to back it up: " +
                                   (db ? sqlite3_errmsg(db) : "out of memory")};
        } else {
            sqlite3_busy_timeout(db, 2000);
            backupOutcome_ = store_file::copyDatabase(db, backupPathFor(source), [&source] {
                return store_backups::shiftGenerations(source);
            });
        }
        sqlite3_close(db);
        if (!backupOutcome_) spdlog::error("{}", backupOutcome_.message());
    });
    return {};
#endif
}

Status KeyValueStore::waitForBackup() {
    // Not joinable means that no backup was started or that its outcome was already collected.
    if (!backup_.joinable()) return {};
    backup_.join();
    Status outcome = std::move(backupOutcome_);
    // Cleared so that one failure is reported once; the next call returns success unless a new
    // backup has run.
    backupOutcome_ = {};
    return outcome;
}

// --- transactions: savepoints, so a whole save can sit inside a larger removal

KeyValueStore::Transaction KeyValueStore::begin() {
    // The depth names the savepoint: the outermost is t1, one inside it t2. depth_ itself is
    // raised only once SQLite has accepted the savepoint.
    const int depth = depth_ + 1;
    if (Status s = exec(("SAVEPOINT t" + std::to_string(depth)).c_str()); !s) {
        spdlog::error("{}", s.message());
        return Transaction(nullptr, 0);
    }
    depth_ = depth;
    return Transaction(this, depth);
}

Status KeyValueStore::endTransaction(int depth, bool commit) {
    const std::string name = "t" + std::to_string(depth);
    Status result;
    if (commit) {
        result = exec(("RELEASE " + name).c_str());
        if (result) {
            depth_ = depth - 1;
            if (depth_ == 0) browser_storage::persist();
            return result;
        }
    }
    // Rolling back also ends the savepoint; a failed commit leaves nothing half-written.
    Status undo = exec(("ROLLBACK TO " + name).c_str());
    if (undo) undo = exec(("RELEASE " + name).c_str());
    if (!undo) spdlog::error("{}", undo.message());
    depth_ = depth - 1;
    return result;
}

KeyValueStore::Transaction::Transaction(Transaction&& other) noexcept
    : store_(other.store_), depth_(other.depth_) {
    // The moved-from object becomes inactive, so the savepoint is ended by one owner only.
    other.store_ = nullptr;
}

KeyValueStore::Transaction::~Transaction() {
    rollback();
}

Status KeyValueStore::Transaction::commit() {
    if (!store_) return Error{"store: no transaction to commit"};
    // Made inactive before the attempt: endTransaction() already rolls back a failed commit, and
    // the destructor must not do so again.
    KeyValueStore* store = std::exchange(store_, nullptr);
    return store->endTransaction(depth_, true);
}

void KeyValueStore::Transaction::rollback() {
    // Does nothing after a commit, an earlier rollback, a move or a failed begin(), which lets the
    // destructor call it unconditionally.
    if (!store_) return;
    KeyValueStore* store = std::exchange(store_, nullptr);
    (void)store->endTransaction(depth_, false);
}

}  // namespace eng
