#pragma once
#include <atomic>

// A seam for tests that makes one step of the disk work fail as a full or failing disk would:
// every write, flush, rename and link of eng::files, and (once installed) every write and sync
// SQLite makes, is counted, and the armed step fails with the chosen errno (ENOSPC or EIO). The
// game never arms it: a disarmed seam costs one atomic load per step.
namespace eng::io_faults {

enum class Step { Write, Flush, Rename, Link, SqlWrite, SqlSync };

// Counts steps from zero from now on, and makes step number failAt (1 = the first) fail with
// error; failAt 0 only counts.
void arm(int failAt, int error);
// Stops counting and failing; returns the number of steps counted since arm().
int disarm();
// The steps counted since arm().
int steps();
// True when step failAt was reached and failed, since arm().
bool fired();

// Called before each step; true (with errno set) when this one is to fail.
bool fails(Step step);

// Puts a wrapper around SQLite's default file system that asks fails() before every write and
// sync. Idempotent; call before opening the stores to be tested.
void installInSqlite();

}  // namespace eng::io_faults
