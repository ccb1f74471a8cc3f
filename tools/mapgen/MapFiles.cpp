/*
 * Creates folders and writes whole files for the map tool. Both functions return an empty optional
 * on success and a message naming the path on failure, so the caller has to look at the result.
 */
#include "tools/mapgen/MapFiles.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace mapgen {

namespace {

std::string failure(const std::filesystem::path& path, int err) {
    return "cannot write " + path.string() + ": " + std::strerror(err);
}

}  // namespace

std::optional<std::string> writeWholeFile(const std::filesystem::path& path,
                                          std::string_view bytes) {
    std::filesystem::path temp = path;
    // The bytes go to a neighbour of the target first and take its name only when complete, so a
    // failed write leaves the old file as it was.
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure(path, errno);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Kept now, since close and unlink may change errno.
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return failure(path, err);
        }
        done += static_cast<size_t>(n);
    }
    // The data has to reach the disk before the rename; otherwise a power cut could leave the
    // final name on an incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return failure(path, err);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return failure(path, err);
    }
    return std::nullopt;
}

std::optional<std::string> makeFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();
    if (!std::filesystem::is_directory(folder, ec))
        return "cannot create folder " + folder.string() + ": not a folder";
    return std::nullopt;
}

}  // namespace mapgen
