#pragma once
// Paths that are not small regular files, for the readers of files the player or a script
// hands in: each must be refused at once, without waiting on it or reading it into memory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include "tests/support/Scratch.hpp"

namespace testfiles {

class OutsideFiles {
public:
    struct Case {
        std::string what;
        std::string path;
    };

    explicit OutsideFiles(const std::string& tag)
        : dir_(hatchling::test::scratch() / (tag + "-outside")) {
        std::filesystem::create_directories(dir_ / "folder");
        ::mkfifo((dir_ / "fifo").c_str(), 0600);
        // Sparse: 3 GiB on paper, nothing on disk.
        const int fd = ::open((dir_ / "huge").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
        if (fd >= 0) {
            [[maybe_unused]] const int r = ::ftruncate(fd, off_t(3) << 30);
            ::close(fd);
        }
        const int empty = ::open((dir_ / "empty").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
        if (empty >= 0) ::close(empty);
    }
    ~OutsideFiles() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // What no reader may take: each gives its defaults or an error.
    std::vector<Case> refused() const {
        return {{"a directory", (dir_ / "folder").string()},
                {"a FIFO without a writer", (dir_ / "fifo").string()},
                {"a character device", "/dev/zero"},
                {"a 3 GiB regular file", (dir_ / "huge").string()}};
    }
    std::string empty() const { return (dir_ / "empty").string(); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

// Collects what the default logger says while it lives.
class LogCapture {
public:
    LogCapture()
        : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)),
          previous_(spdlog::default_logger()) {
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink_));
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    std::string text() const {
        std::string all;
        for (const auto& line : sink_->last_formatted())
            all += line;
        return all;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    std::shared_ptr<spdlog::logger> previous_;
};

}  // namespace testfiles
