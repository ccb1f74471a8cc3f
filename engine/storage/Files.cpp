/*
 * Puts new contents in place in a fixed order: a temporary file beside the target is filled,
 * flushed with fsync, renamed over the target, and then the folder is flushed so that the new name
 * is durable too. writeWhole does all of this, replaceWith takes over once the temporary file is
 * finished, and both end in syncFolder, which also asks for the browser write-back. Failures come
 * back as a Status or Result carrying a message.
 */
#include "engine/storage/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "engine/storage/BrowserStorage.hpp"

namespace eng::files {

namespace {

// Reads errno, so call it before a cleanup call such as close or unlink can overwrite the value.
Error sysError(const std::string& what, const std::string& path) {
    return Error{what + " " + path + ": " + std::strerror(errno)};
}

// write may take fewer bytes than offered, so this loops: if 4 of 10 bytes are taken, data moves
// on by 4 and 6 remain. A call interrupted by a signal is repeated; size 0 succeeds without
// writing.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// The name stays in path's folder because rename cannot cross file systems. Each thread has its
// own generator, so no lock is needed.
std::string temporaryNameFor(const std::string& path) {
    static thread_local std::mt19937 gen{std::random_device{}()};
    return path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(gen());
}

Status replaceWith(const std::string& temp, const std::string& path) {
    int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return sysError("cannot open", temp);
    const bool synced = ::fsync(fd) == 0;
    // The message is built before close, which could change errno.
    Error e = synced ? Error{} : sysError("cannot flush", temp);
    ::close(fd);
    if (synced && ::rename(temp.c_str(), path.c_str()) == 0) return syncFolder(folderOf(path));
    if (synced) e = sysError("cannot rename over", path);
    ::unlink(temp.c_str());
    return e;
}

// Works on the text alone: "a/b.txt" gives "a", "/x" gives "/" and "x" gives ".".
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

Status syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return sysError("cannot open folder", folder);
    int rc = ::fsync(fd);
    ::close(fd);
    // EINVAL is let through: some file systems cannot flush a folder.
    if (rc != 0 && errno != EINVAL) return sysError("cannot flush folder", folder);
    browser_storage::persist();
    return {};
}

Status writeWhole(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string temp = temporaryNameFor(path);
    // O_EXCL makes an existing file of that name an error instead of overwriting it; 0600 lets
    // only the owner read and write.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return sysError("cannot create", temp);
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    Error e = ok ? Error{} : sysError("cannot write", temp);
    // close can report a late write error. It counts only if nothing failed earlier, so the first
    // error is the one returned.
    if (::close(fd) != 0 && ok) {
        ok = false;
        e = sysError("cannot close", temp);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        e = sysError("cannot rename over", path);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return e;
    }
    return syncFolder(folderOf(path));
}

Status writeWhole(const std::string& path, std::string_view text) {
    return writeWhole(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Result<std::vector<uint8_t>> readWhole(const std::string& path, size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer; the type is checked on the
    // opened descriptor, so nothing can be swapped in between.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return sysError("cannot open", path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Error{"not a regular file: " + path};
    }
    // Checked before reserve, so an oversized file is refused before memory is set aside for it;
    // exactly maxBytes is accepted.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return Error{"file too large: " + path};
    }
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Error e = sysError("cannot read", path);
            ::close(fd);
            return e;
        }
        if (n == 0) break;
        // The file may grow after fstat, so the limit is checked again for each block read.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return Error{"file too large: " + path};
        }
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

Status move(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return sysError("cannot move", from + " to");
    // The folder that gained the name is flushed before the one that lost it; within one folder a
    // single flush covers both.
    Status s = syncFolder(folderOf(to));
    if (s && folderOf(from) != folderOf(to)) s = syncFolder(folderOf(from));
    return s;
}

Status duplicate(const std::string& from, const std::string& to) {
    const std::string temp = temporaryNameFor(to);
    // link refuses a name that already exists, so the link is made under a temporary name and
    // renamed over to.
    if (::link(from.c_str(), temp.c_str()) == 0) {
        if (::rename(temp.c_str(), to.c_str()) != 0) {
            Error e = sysError("cannot rename over", to);
            ::unlink(temp.c_str());
            return e;
        }
        return {};
    }
    if (errno == ENOENT) return sysError("cannot copy", from);
    // No hard links here (another file system, a restricted platform): copy the bytes.
    auto bytes = readWhole(from);
    if (!bytes) return Error{bytes.message()};
    return writeWhole(to, bytes.value());
}

Status remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return sysError("cannot delete", path);
    browser_storage::persist();
    return {};
}

}  // namespace eng::files
