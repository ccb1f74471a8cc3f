#pragma once

namespace eng::browser_storage {

// In the browser build the data folder is an in-memory copy of what the browser's IndexedDB
// keeps (read in before the game starts); this asks for the copy to be written back, at once or
// right after a write-back still under way, so a committed save survives a reload or a closed
// tab. Called after each store commit and each durable file write. Elsewhere, where files are
// already on disk, it does nothing.
void persist();

}  // namespace eng::browser_storage
