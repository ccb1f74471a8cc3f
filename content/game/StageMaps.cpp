/*
 * Reads one stage's map text from a folder that is searched for on first use and then remembered.
 * Failures come back as an empty optional, with the reason if the caller passed a string for it.
 */
#include "content/game/StageMaps.hpp"

#include <filesystem>
#include <system_error>

#include "engine/storage/Files.hpp"

namespace content {

namespace {

std::string& foundFolder() {
    static std::string folder;
    return folder;
}

// A folder counts only if it holds 0.txt. The error_code overloads turn a missing path into a
// plain "no" instead of an exception.
std::string locateMaps() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / "maps";
        if (fs::is_regular_file(beside / "0.txt", ec)) return beside.string();
    }
#ifdef HATCHLING_ASSETS_DIR
    const fs::path source = fs::path(HATCHLING_ASSETS_DIR) / "maps";
    if (fs::is_regular_file(source / "0.txt", ec)) return source.string();
#endif
    return {};
}

}  // namespace

std::optional<std::string> readStageMap(int stage, std::string* error) {
    std::string& folder = foundFolder();
    // Empty means not found yet, so a failed search is tried again on the next call.
    if (folder.empty()) folder = locateMaps();
    if (folder.empty()) {
        if (error) *error = "the stage maps folder was not found";
        return std::nullopt;
    }
    // Stage numbers are used as they are, from zero: stage 0 is "0.txt".
    const std::string path = folder + "/" + std::to_string(stage) + ".txt";
    auto bytes = eng::files::readWhole(path);
    if (!bytes) {
        if (error) *error = path + ": " + bytes.message();
        return std::nullopt;
    }
    return std::string(bytes.value().begin(), bytes.value().end());
}

std::string stageMapsFolder() {
    return foundFolder();
}

}  // namespace content
