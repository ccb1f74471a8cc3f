#pragma once
#include <functional>
#include <string>

#include "engine/storage/Result.hpp"

struct sqlite3;

// The store's dealings with its files as a whole: checking that a file is a sound store of this
// application, setting a damaged one aside, and writing a complete copy of a database. Used by
// KeyValueStore only.
namespace eng::store_file {

// Marks the files the store made, so a foreign SQLite database is recognised as such.

// The first cell of a query's first row, as text and as a number.
struct Probe {
    int code = 0;
    std::string text;
    long long number = 0;
    bool row = false;
};
Probe probe(sqlite3* db, const char* sql);

// A failure that means the file itself is unusable, as opposed to a busy or unreadable file.
bool isDamage(int code);

// Checks that an opened file is a sound store of ours (or a new, empty database). Returns an
// empty string when it is, the reason otherwise; code tells damage from other trouble.
std::string inspect(sqlite3* db, int& code, int32_t applicationId);

// True when an opened (and inspected) file holds no table at all: a new database, or an empty
// file that took the place of a store.
bool holdsNothing(sqlite3* db);

// Moves path and its WAL companions aside under "<path>.damaged-<time>", where they are kept for
// inspection. Returns the name it was kept under, or an empty string when it could not be moved.
std::string setAside(const std::string& path);

// Writes the whole database of source to path: into a temporary file beside it, flushed, then
// renamed over path, so path always holds either its old contents or a complete copy. The copy
// runs in rollback-journal mode, so it is one self-contained file. beforePlacing, when given,
// runs once the copy is complete and before it replaces path; its failure abandons the copy.
Status copyDatabase(sqlite3* source, const std::string& path,
                    const std::function<Status()>& beforePlacing = {});

// Deletes the temporary files that a kill inside copyDatabase(…, path) left behind.
void deleteUnfinishedCopies(const std::string& path);

}  // namespace eng::store_file
