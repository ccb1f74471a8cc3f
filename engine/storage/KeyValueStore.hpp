#pragma once
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/storage/Result.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// A persistent store of named int, float and string values in one SQLite file.
//
// Each key holds one value of one type; setting a key with another type replaces it. Reading a
// key that is absent, or that holds another type, gives the caller's default (0, 0.0, "").
// The file runs in WAL mode with synchronous=FULL, so a committed change survives a crash or a
// power cut. Every statement is prepared with bound parameters: keys and values never become SQL.
//
// Multi-key changes belong in a Transaction: either all of them reach the file or none does.
// Transactions nest (inner ones are savepoints).
//
// A damaged or foreign file is never used and never lost: open() moves it (and its WAL files)
// aside under a ".damaged-<time>" name, logs why, and puts the newest sound backup (backUp()
// keeps three generations) in its place; when there is none (those that cannot be used are set
// aside as well), the store starts empty. A file that holds no store at all (an empty file, as a
// power cut or an outside tool can leave) counts as damaged when there is a backup, since starting
// empty would let the next backup replace the good copies. repair() tells what happened, for the
// player to be told.
//
// The store is a plain object owned by whoever opens it (the application at start-up, a test in
// its temporary folder); the engine keeps no global instance.
class KeyValueStore {
public:
    enum class Type { None = 0, Int = 1, Float = 2, String = 3 };

    // What open() found and did; Outcome::None when the file was sound (or new).
    struct Repair {
        enum class Outcome { None, Restored, StartedEmpty };
        Outcome outcome = Outcome::None;
        std::string reason;             // why the file could not be used
        std::string damagedCopy;        // where the damaged file is kept
        std::string damagedBackupCopy;  // where the backup is kept when it could not be used
        std::time_t backupTime = 0;     // when the restored backup was taken
        int backupGeneration = 0;       // which generation was restored (0 the newest)
        bool emptied = false;           // the file was there but held no store
    };

    // Opens (or creates) the store in the file at path, restoring the backup when the file is
    // damaged or missing, and deletes the temporary files that a kill while copying the store
    // left. applicationId is stamped into a new file and must match in an existing one (the
    // application names its own; 0 is none).
    static Result<std::unique_ptr<KeyValueStore>> open(const std::string& path,
                                                       int32_t applicationId = 0);
    // A store that lives in memory only: the fallback when the data folder cannot be written;
    // reason says why, for the player to be told (unusableReason()).
    static std::unique_ptr<KeyValueStore> openInMemory(std::string reason = {});
    // Opens a store file to read it only (a backup, to look at what it holds); writes fail.
    static Result<std::unique_ptr<KeyValueStore>> openReadOnly(const std::string& path,
                                                               int32_t applicationId = 0);
    // What start-up uses: the store in folder/fileName, or, when it cannot be opened at all,
    // an in-memory store and a log line, so the game still runs (without keeping progress);
    // inMemory() and unusableReason() then tell it.
    static constexpr const char* fileName = "store.db";
    static std::unique_ptr<KeyValueStore> openInFolder(const std::string& folder,
                                                       int32_t applicationId = 0);

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    Type typeOf(std::string_view key) const;
    bool hasKey(std::string_view key) const { return typeOf(key) != Type::None; }

    Status setInt(std::string_view key, int value);
    Status setFloat(std::string_view key, float value);
    Status setString(std::string_view key, std::string_view value);
    // Deleting an absent key succeeds.
    Status deleteKey(std::string_view key);

    // Every key, in byte order (for tools and tests).
    std::vector<std::string> keys() const;
    // The keys that begin with prefix, in byte order.
    std::vector<std::string> keysWithPrefix(std::string_view prefix) const;

    // Writes a complete copy of the committed store to backupPathFor(path()), replacing the
    // previous one whole, so a kill leaves the old copy or the new one; the previous copies move
    // down one generation first (backupPathFor(path(), 1), then 2; the oldest goes). Refused
    // inside a transaction; an in-memory store has nothing to keep and succeeds.
    Status backUp();
    // The same copy, taken on a thread of its own through a second connection, so the caller
    // goes on at once: it holds the state last committed when it starts, never this
    // connection's uncommitted changes (WAL readers see committed snapshots only). A failure is
    // logged, and waitForBackup() tells it. A later backup and the store's end wait for it
    // first, so copies land in the order they were asked for. Refused inside a transaction,
    // like backUp().
    Status backUpInBackground();
    // Waits for the background backup, if one runs; its outcome (success when there was none).
    Status waitForBackup();
    static constexpr int backupGenerations = 3;
    // The newest backup is generation 0.
    static std::string backupPathFor(const std::string& path, int generation = 0) {
        return generation == 0 ? path + ".backup" : path + ".backup." + std::to_string(generation);
    }
    const Repair& repair() const { return repair_; }
    // The backup of the given generation, opened to read only.
    Result<std::unique_ptr<KeyValueStore>> openBackup(int generation = 0) const {
        return openReadOnly(backupPathFor(path_, generation), applicationId_);
    }

    // A group of changes that reaches the file as one. Destroyed without commit(), it rolls back.
    class Transaction {
    public:
        Transaction(Transaction&& other) noexcept;
        Transaction& operator=(Transaction&&) = delete;
        ~Transaction();
        Status commit();
        void rollback();
        bool active() const { return store_ != nullptr; }

    private:
        friend class KeyValueStore;
        Transaction(KeyValueStore* store, int depth) : store_(store), depth_(depth) {}
        KeyValueStore* store_;
        int depth_;
    };
    // Fails only when the database refuses to start one (the returned object is then inactive).
    Transaction begin();
    bool inTransaction() const { return depth_ > 0; }

    const std::string& path() const { return path_; }
    bool inMemory() const { return path_ == ":memory:"; }
    // Why an in-memory store stands in for the file (empty when none was asked for).
    const std::string& unusableReason() const { return unusableReason_; }

private:
    struct Statements;
    KeyValueStore(sqlite3* db, std::string path);
    Status prepare(int32_t applicationId);
    Status prepareStatements();
    Status exec(const char* sql);
    Status write(sqlite3_stmt* statement);
    Status endTransaction(int depth, bool commit);

    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> st_;
    std::string path_;
    int depth_ = 0;
    Repair repair_;
    std::string unusableReason_;
    bool readOnly_ = false;
    int32_t applicationId_ = 0;
    std::thread backup_;
    Status backupOutcome_;  // written by backup_ only, read after it is joined
};

}  // namespace eng
