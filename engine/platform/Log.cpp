/*
 * Sets up spdlog's default logger for the program: it gathers the sinks, builds one logger over
 * them and installs it. A problem with the log file never stops startup; its text is kept in
 * failure until the new logger can report it.
 */
#include "engine/platform/Log.hpp"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <vector>

namespace eng {

bool startLog(const std::string& dataFolder, const std::string& name, bool verbose) {
    std::vector<spdlog::sink_ptr> sinks;
    sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    bool toFile = false;
    std::string failure;
    std::error_code ec;
    // With the error-code overload a failed lookup counts as no folder instead of throwing.
    if (!dataFolder.empty() && !std::filesystem::is_directory(dataFolder, ec)) {
        // The sink would make the folder itself, without the owner-only rights it needs.
        failure = dataFolder + " is not a folder";
    } else if (!dataFolder.empty()) {
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                dataFolder + "/" + name + ".log", 1u << 20, 3));
            toFile = true;
        } catch (const spdlog::spdlog_ex& e) {
            failure = e.what();
        }
    }
    auto logger = std::make_shared<spdlog::logger>(name, sinks.begin(), sinks.end());
    logger->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
    // Info and debug lines may sit in the file's buffer until a warning or worse flushes them.
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
    if (!failure.empty()) spdlog::warn("log: no log file: {}", failure);
    return toFile;
}

}  // namespace eng
