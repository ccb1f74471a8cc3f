/*
 * Places a counting layer between SQLite and its default file system. installInSqlite registers
 * wrapper as the default, xOpen gives each opened file our method table, and from then on calls
 * arrive here and are forwarded to the real file or file system. Only xWrite and xSync first ask
 * fails(), which numbers the steps while armed and picks the one to fail. The counters are shared
 * by all threads and files.
 */
#include "engine/storage/IoFaults.hpp"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace eng::io_faults {

namespace {

// Atomic because SQLite can be at work on several threads at once, such as a store's background
// backup beside its main connection.
std::atomic<bool> armed{false};
std::atomic<int> counted{0};
std::atomic<int> target{0};
std::atomic<int> failure{0};
std::atomic<bool> hit{false};

// --- the SQLite wrapper: a file of ours holds the real file's handle right after it

sqlite3_vfs* real = nullptr;
// wrapper and methods have static storage because SQLite keeps pointers to them: wrapper once it
// is registered, methods in each open file.
sqlite3_vfs wrapper{};
sqlite3_io_methods methods{};

// SQLite sees only base and allocates the whole block, sized by the wrapper's szOsFile; base must
// stay first for the casts to hold.
struct File {
    sqlite3_file base;  // methods = &methods
    // the real file follows, szOsFile bytes
};

// Adding 1 to a File pointer skips sizeof(File) bytes, which is where the real file's handle
// begins.
sqlite3_file* inner(sqlite3_file* f) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(f) + 1);
}

// A full disk has its own SQLite result code; for another errno the caller's code, such as
// SQLITE_IOERR_WRITE, is used.
int errorCode(int base) {
    return failure.load() == ENOSPC ? SQLITE_FULL : base;
}

int xClose(sqlite3_file* f) {
    return inner(f)->pMethods->xClose(inner(f));
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    return inner(f)->pMethods->xRead(inner(f), p, n, o);
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    // Returns before the real write, so a failed step leaves the file's bytes untouched.
    if (fails(Step::SqlWrite)) return errorCode(SQLITE_IOERR_WRITE);
    return inner(f)->pMethods->xWrite(inner(f), p, n, o);
}
// Forwarded without asking fails(), so truncating does not shift the step numbers.
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return inner(f)->pMethods->xTruncate(inner(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    if (fails(Step::SqlSync)) return SQLITE_IOERR_FSYNC;
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return inner(f)->pMethods->xFileSize(inner(f), size);
}
int xLock(sqlite3_file* f, int l) {
    return inner(f)->pMethods->xLock(inner(f), l);
}
int xUnlock(sqlite3_file* f, int l) {
    return inner(f)->pMethods->xUnlock(inner(f), l);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return inner(f)->pMethods->xFileControl(inner(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return inner(f)->pMethods->xSectorSize(inner(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
}
// SQLite changes the mapped memory directly, so updates to the WAL index are not counted as
// writes.
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return inner(f)->pMethods->xShmMap(inner(f), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    inner(f)->pMethods->xShmBarrier(inner(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return inner(f)->pMethods->xShmUnmap(inner(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
    return inner(f)->pMethods->xFetch(inner(f), o, n, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return inner(f)->pMethods->xUnfetch(inner(f), o, p);
}

// The real file is opened in the space behind ours, and is passed real, not the wrapper, as its
// file system.
int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_file* file = inner(f);
    // Cleared so that pMethods reads as null below unless the real xOpen sets it.
    std::memset(file, 0, static_cast<size_t>(real->szOsFile));
    f->pMethods = nullptr;
    const int rc = real->xOpen(real, name, file, flags, outFlags);
    // SQLite calls xClose only when pMethods is set: a failed open leaves it unset.
    if (file->pMethods) f->pMethods = &methods;
    return rc;
}

// From here on the calls concern the file system, not an open file; they are forwarded uncounted,
// with real in place of the wrapper.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return real->xDelete(real, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return real->xAccess(real, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return real->xFullPathname(real, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) {
    return real->xDlOpen(real, name);
}
void xDlError(sqlite3_vfs*, int n, char* out) {
    real->xDlError(real, n, out);
}
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) {
    return real->xDlSym(real, h, sym);
}
void xDlClose(sqlite3_vfs*, void* h) {
    real->xDlClose(real, h);
}
int xRandomness(sqlite3_vfs*, int n, char* out) {
    return real->xRandomness(real, n, out);
}
int xSleep(sqlite3_vfs*, int us) {
    return real->xSleep(real, us);
}
int xCurrentTime(sqlite3_vfs*, double* out) {
    return real->xCurrentTime(real, out);
}
int xGetLastError(sqlite3_vfs*, int n, char* out) {
    return real->xGetLastError(real, n, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return real->xCurrentTimeInt64(real, out);
}

}  // namespace

// Disarms first and arms last, so a step that starts in between is not measured against half-set
// values.
void arm(int failAt, int error) {
    armed = false;
    counted = 0;
    target = failAt;
    failure = error;
    hit = false;
    armed = true;
}

// The count and the hit flag stay readable through steps() and fired() until the next arm().
int disarm() {
    armed = false;
    return counted.load();
}

int steps() {
    return counted.load();
}

bool fired() {
    return hit.load();
}

// All kinds of step share one count. With failAt 3, steps 1 and 2 pass, step 3 fails and step 4
// passes again, since only an equal number matches. Numbers start at 1, so failAt 0 never matches.
bool fails(Step) {
    if (!armed.load(std::memory_order_relaxed)) return false;
    // The atomic increment gives each caller its own number, so two threads cannot both be the
    // failing step.
    const int n = ++counted;
    if (n != target.load()) return false;
    hit = true;
    errno = failure.load();
    return true;
}

void installInSqlite() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Must be looked up before the wrapper is registered; afterwards the default would be the
        // wrapper itself, and forwarding would never end. call_once keeps a second call from doing
        // that.
        real = sqlite3_vfs_find(nullptr);
        // Version 3 of the table includes the shared memory methods, which WAL uses, and xFetch
        // and xUnfetch.
        methods = sqlite3_io_methods{3,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     xFetch,
                                     xUnfetch};
        // Copying keeps the fields not set below, such as the path length limit.
        wrapper = *real;
        // Room for our header plus the real handle: with a File of 8 bytes and a real handle of
        // 120, SQLite allocates 128.
        wrapper.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        wrapper.zName = "hatchling-io-faults";
        wrapper.pNext = nullptr;
        wrapper.xOpen = xOpen;
        wrapper.xDelete = xDelete;
        wrapper.xAccess = xAccess;
        wrapper.xFullPathname = xFullPathname;
        wrapper.xDlOpen = xDlOpen;
        wrapper.xDlError = xDlError;
        wrapper.xDlSym = xDlSym;
        wrapper.xDlClose = xDlClose;
        wrapper.xRandomness = xRandomness;
        wrapper.xSleep = xSleep;
        wrapper.xCurrentTime = xCurrentTime;
        wrapper.xGetLastError = xGetLastError;
        wrapper.xCurrentTimeInt64 = xCurrentTimeInt64;
        // The system-call hooks stay the real ones' (they are a test interface of their own).
        sqlite3_vfs_register(&wrapper, 1);
    });
}

}  // namespace eng::io_faults
