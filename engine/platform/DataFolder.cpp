/*
 * Builds an ordered list of folders that may hold a program's data and picks the first one
 * containing a marker file. The caller fills a DataSearch, passes the candidates to
 * findDataFolder, and can show message when folder stays empty. Building the list works on path
 * text alone; the disk is read only by the search and by executableFolder.
 */
#include "engine/platform/DataFolder.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Paths are compared as normalized text, so "bin/../share" and "share" count as one folder.
// lexically_normal keeps a trailing slash, so it is cut here: "data/" becomes "data", while "/"
// stays whole.
void addOnce(std::vector<std::string>& list, const fs::path& path) {
    if (path.empty()) return;
    const std::string p = path.lexically_normal().string();
    std::string trimmed = p.size() > 1 && p.back() == '/' ? p.substr(0, p.size() - 1) : p;
    if (std::find(list.begin(), list.end(), trimmed) == list.end())
        list.push_back(std::move(trimmed));
}

}  // namespace

std::vector<std::string> dataFolderCandidates(const DataSearch& s) {
    std::vector<std::string> out;
    if (!s.environment.empty()) addOnce(out, s.environment);
    if (!s.executableDir.empty()) {
        const fs::path exe(s.executableDir);
        addOnce(out, exe);
        if (!s.appFolder.empty()) {
            addOnce(out, exe / ".." / "share" / "games" / s.appFolder);
            addOnce(out, exe / ".." / "share" / s.appFolder);
        }
    }
    if (!s.installPrefix.empty() && !s.appFolder.empty())
        addOnce(out, fs::path(s.installPrefix) / "share" / "games" / s.appFolder);
    if (!s.sourceDataDir.empty()) addOnce(out, s.sourceDataDir);
    return out;
}

DataFolderFound findDataFolder(const std::vector<std::string>& candidates,
                               const std::string& marker) {
    DataFolderFound found;
    found.tried = candidates;
    for (const std::string& c : candidates) {
        // With an error_code, a folder that is absent or unreadable counts as a miss instead of
        // throwing.
        std::error_code ec;
        if (fs::is_regular_file(fs::path(c) / marker, ec)) {
            found.folder = c;
            break;
        }
    }
    return found;
}

std::string DataFolderFound::message(const std::string& marker) const {
    std::string m = "the game's data (" + marker + ") was not found; looked in ";
    if (tried.empty()) return m + "no folder at all";
    for (size_t i = 0; i < tried.size(); ++i)
        m += (i ? ", " : "") + tried[i];
    return m;
}

std::string executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

}  // namespace eng
