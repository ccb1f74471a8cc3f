#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/storage/Result.hpp"

// Whole-file operations on the data folder. A file is always written whole: a reader (or a crash)
// sees either the old contents or the new ones, never a mixture.
namespace eng::files {

// Writes bytes to a temporary file next to path, flushes it to the disk, renames it over path and
// flushes the folder.
Status writeWhole(const std::string& path, std::span<const uint8_t> bytes);
Status writeWhole(const std::string& path, std::string_view text);

// A name beside path for a file that will replace it: path + ".tmp-<process>-<random>". A kill
// can leave such a file behind; whoever owns path deletes it at the next start.
std::string temporaryNameFor(const std::string& path);

// Flushes the finished file temp to the disk, renames it over path and flushes the folder; on
// failure temp is deleted and path is left as it was.
Status replaceWith(const std::string& temp, const std::string& path);

// Refuses files over maxBytes, so a stray huge file cannot exhaust memory.
Result<std::vector<uint8_t>> readWhole(const std::string& path, size_t maxBytes = 64u << 20);

bool exists(const std::string& path);

// Renames from over to (replacing it) and flushes the folder.
Status move(const std::string& from, const std::string& to);

// Renames from over to (replacing it) without flushing the folder, for a caller that flushes it
// later or can redo the rename.
Status rename(const std::string& from, const std::string& to);

// Makes to a copy of from while from stays in place: a second name for the same file where the
// file system allows it, a written copy otherwise. The replacement of to is atomic.
// Files written by writeWhole are replaced, never changed in place, so sharing is safe.
// The folder is not flushed: call syncFolder once after a batch of duplicates.
Status duplicate(const std::string& from, const std::string& to);

// Deletes path; an absent file is not an error.
Status remove(const std::string& path);

// Flushes the folder's entries (renames, new and deleted names) to the disk.
Status syncFolder(const std::string& folder);

// The folder part of a path ("." when there is none).
std::string folderOf(const std::string& path);

}  // namespace eng::files
