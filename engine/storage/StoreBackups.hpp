#pragma once
#include <cstdint>
#include <string>

#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/Result.hpp"

// The generations of a store's backups: finding them, restoring the newest sound one, and making
// room for a new one. Used by KeyValueStore only.
namespace eng::store_backups {

// True when any generation of path's backups exists.
bool anyBackup(const std::string& path);

// The store at path is damaged or lost: puts the newest sound backup in its place and fills in
// what it did. A backup that cannot be used is set aside, so a later backup does not replace it
// and an older generation is tried.
void restoreFromBackup(const std::string& path, KeyValueStore::Repair& repair,
                       int32_t applicationId);

// Makes room for a new newest backup of path: each generation moves down one, the newest by a
// second name, so it stays in place until the new copy replaces it.
Status shiftGenerations(const std::string& path);

}  // namespace eng::store_backups
