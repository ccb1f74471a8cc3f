#pragma once
#include <string>
#include <string_view>

// Key names and guarded writes of the creature record; used by the record's sources only.
namespace progress_detail {

// The slot number of the current record, then the suffix, then the element index if any.
std::string key(std::string_view suffix);
std::string key(std::string_view suffix, int index);
std::string key(std::string_view suffix, std::string_view index);

// A stored list length; a negative or absurd one reads as 0 with a log line.
int readCount(const std::string& key);

// Writes to the record's store. A failed write is logged and counted, so the enclosing
// Progress::Atomic rolls back instead of committing half a record.
struct Writer {
    static inline int failures = 0;
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);
    static void remove(const std::string& key);
};

}  // namespace progress_detail
