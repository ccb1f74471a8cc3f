/*
 * Sets up spdlog's default logger in two stages: startLog sends lines to stderr and a ring buffer,
 * then logToFolder drops the buffer and, when it can, adds a rotating file that first receives the
 * buffered lines. The shared LogState carries the name and the buffer from one call to the other.
 * startLog has to come first, since the file is named after what it stored.
 */
#include "engine/platform/Log.hpp"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace eng {

namespace {

constexpr size_t heldLines = 512;

struct LogState {
    std::string name;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> held;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void startLog(const std::string& name, bool verbose) {
    LogState& s = state();
    s.name = name;
    s.held = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(heldLines);
    std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_color_sink_mt>(),
                                        s.held};
    auto logger = std::make_shared<spdlog::logger>(name, sinks.begin(), sinks.end());
    logger->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
}

bool logToFolder(const std::string& dataFolder) {
    LogState& s = state();
    auto logger = spdlog::default_logger();
    std::vector<spdlog::details::log_msg_buffer> earlier;
    if (s.held) {
        // Copied out before the buffer is let go, which happens whether or not a file is opened,
        // so a second call has nothing to replay.
        earlier = s.held->last_raw();
        auto& sinks = logger->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), s.held), sinks.end());
        s.held.reset();
    }
    if (dataFolder.empty()) return false;
    std::string failure;
    std::error_code ec;
    if (!std::filesystem::is_directory(dataFolder, ec)) {
        // The sink would make the folder itself, without the owner-only rights it needs.
        failure = dataFolder + " is not a folder";
    } else {
        try {
            auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                dataFolder + "/" + s.name + ".log", 1u << 20, 3);
            // Written straight to the file's sink, so these lines are not repeated on stderr, and
            // before the sink joins the logger, so they precede newer ones.
            for (const auto& line : earlier)
                file->log(line);
            file->flush();
            logger->sinks().push_back(std::move(file));
            return true;
        } catch (const spdlog::spdlog_ex& e) {
            failure = e.what();
        }
    }
    spdlog::warn("log: no log file: {}", failure);
    return false;
}

}  // namespace eng
