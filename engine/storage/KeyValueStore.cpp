#include "engine/storage/KeyValueStore.hpp"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace eng {

namespace {

constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK(type BETWEEN 1 AND 3), "
    "value NOT NULL) WITHOUT ROWID";

Error sqlError(sqlite3* db, const char* what) {
    return Error{std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory")};
}

// Resets a cached statement however the caller leaves, so it never holds a read lock.
struct Reset {
    sqlite3_stmt* s;
    ~Reset() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

void bindKey(sqlite3_stmt* s, std::string_view key) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// A failure that means the file itself is unusable, as opposed to a busy or unreadable file.
bool isDamage(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
}

// Runs a query that returns one text or int cell.
struct Probe {
    int code = SQLITE_OK;
    std::string text;
    long long number = 0;
    bool row = false;
};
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

// Checks that an opened file is a sound store of ours (or a new, empty database).
// Returns an empty string when it is, the reason otherwise; code tells damage from other trouble.
std::string inspect(sqlite3* db, int& code, int32_t applicationId) {
    Probe id = probe(db, "PRAGMA application_id");
    code = id.code;
    if (id.code != SQLITE_OK) return std::string("unreadable: ") + sqlite3_errmsg(db);
    Probe check = probe(db, "PRAGMA quick_check");
    code = check.code;
    if (check.code != SQLITE_OK) return std::string("check failed: ") + sqlite3_errmsg(db);
    if (check.text != "ok") {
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
    if (empty && id.number == 0) return {};
    if (id.number != applicationId || tables.number != 0 || ours.number != 1) {
        code = SQLITE_NOTADB;
        return "not a store of this application";
    }
    return {};
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves the damaged file and its WAL companions aside; they are kept for inspection.
bool quarantine(const std::string& path) {
    namespace fs = std::filesystem;
    std::string base = path + ".damaged-" + timeStamp();
    std::string target = base;
    for (int n = 1; fs::exists(target) && n < 1000; ++n)
        target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        spdlog::error("store: cannot move damaged {} aside: {}", path, ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, target + suffix, ignored);
    }
    spdlog::warn("store: kept the damaged file as {}", target);
    return true;
}

}  // namespace

struct KeyValueStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* keys = nullptr;
    ~Statements() {
        for (auto* s : {get, set, del, keys})
            sqlite3_finalize(s);
    }
};

KeyValueStore::KeyValueStore(sqlite3* db, std::string path)
    : db_(db), st_(std::make_unique<Statements>()), path_(std::move(path)) {}

KeyValueStore::~KeyValueStore() {
    st_.reset();  // statements before the connection
    sqlite3_close(db_);
}

Result<std::unique_ptr<KeyValueStore>> KeyValueStore::open(const std::string& path,
                                                           int32_t applicationId) {
    for (int attempt = 0; attempt < 2; ++attempt) {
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
        std::string reason = inspect(db, code, applicationId);
        if (reason.empty()) {
            std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, path));
            Status s = store->prepare(applicationId);
            if (!s) return Error{s.message()};
            return store;
        }
        sqlite3_close(db);
        if (!isDamage(code) || attempt > 0) return Error{"store: " + path + ": " + reason};
        spdlog::warn("store: {} is damaged or foreign ({}); starting an empty store", path, reason);
        if (!quarantine(path)) return Error{"store: cannot replace damaged " + path};
    }
    return Error{"store: cannot open " + path};
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, ":memory:"));
    if (Status s = store->prepare(0); !s) spdlog::error("{}", s.message());
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInFolder(const std::string& folder,
                                                           int32_t applicationId) {
    auto opened = open(folder + "/" + fileName, applicationId);
    if (opened) return std::move(opened).value();
    spdlog::error("{}; progress will not be kept", opened.message());
    return openInMemory();
}

Status KeyValueStore::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        Error e{std::string("store: ") + (message ? message : sqlite3_errmsg(db_))};
        sqlite3_free(message);
        return e;
    }
    return {};
}

Status KeyValueStore::prepare(int32_t applicationId) {
    Probe mode = probe(db_, "PRAGMA journal_mode=WAL");
    if (mode.code != SQLITE_OK) return sqlError(db_, "store: journal mode");
    if (mode.text != "wal" && path_ != ":memory:")
        spdlog::warn("store: {} runs in journal mode {}", path_, mode.text);
    if (Status s = exec("PRAGMA synchronous=FULL"); !s) return s;
    if (Status s = exec(schema); !s) return s;
    if (Status s = exec(("PRAGMA application_id=" + std::to_string(applicationId)).c_str()); !s)
        return s;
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
    if (sqlite3_step(s) != SQLITE_ROW) return Type::None;
    int type = sqlite3_column_int(s, 0);
    return type >= 1 && type <= 3 ? static_cast<Type>(type) : Type::None;
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
    sqlite3_stmt* s = st_->get;
    Reset reset{s};
    bindKey(s, key);
    if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_int(s, 0) != int(Type::Int))
        return fallback;
    long long v = sqlite3_column_int64(s, 1);
    return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : static_cast<int>(v));
}

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
    sqlite3_stmt* s = st_->get;
    Reset reset{s};
    bindKey(s, key);
    if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_int(s, 0) != int(Type::Float))
        return fallback;
    return static_cast<float>(sqlite3_column_double(s, 1));
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    sqlite3_stmt* s = st_->get;
    Reset reset{s};
    bindKey(s, key);
    if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_int(s, 0) != int(Type::String))
        return std::string(fallback);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 1))) : "";
}

Status KeyValueStore::write(sqlite3_stmt* s) {
    Reset reset{s};
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) return sqlError(db_, "store: write");
    return {};
}

Status KeyValueStore::setInt(std::string_view key, int value) {
    sqlite3_stmt* s = st_->set;
    bindKey(s, key);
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

// --- transactions: savepoints, so a whole save can sit inside a larger removal

KeyValueStore::Transaction KeyValueStore::begin() {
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
    other.store_ = nullptr;
}

KeyValueStore::Transaction::~Transaction() {
    rollback();
}

Status KeyValueStore::Transaction::commit() {
    if (!store_) return Error{"store: no transaction to commit"};
    KeyValueStore* store = std::exchange(store_, nullptr);
    return store->endTransaction(depth_, true);
}

void KeyValueStore::Transaction::rollback() {
    if (!store_) return;
    KeyValueStore* store = std::exchange(store_, nullptr);
    (void)store->endTransaction(depth_, false);
}

}  // namespace eng
