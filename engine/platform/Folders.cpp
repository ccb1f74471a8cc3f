/*
 * Works out the data and config folders from an override, the environment or the user's home, and
 * creates folders with owner-only access. Paths lose their trailing slashes before anything is
 * appended to them. Environment access goes through a lookup function, so callers can supply their
 * own values.
 */
#include "engine/platform/Folders.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

std::string trimSlashes(std::string path) {
    // Stops at one character so that the root "/" survives.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string home(const EnvironmentLookup& env) {
    if (const char* h = env("HOME"); h && *h) return h;
    // The password database is consulted when HOME is unset or empty.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string base(const EnvironmentLookup& env, const char* variable, const char* fallback) {
    if (const char* v = env(variable); v && v[0] == '/') return trimSlashes(v);
    return trimSlashes(home(env)) + "/" + fallback;
}

}  // namespace

Folders resolveFolders(const std::string& appFolder, const std::optional<std::string>& dataDir,
                       const EnvironmentLookup& env) {
    Folders f;
    // An explicit data folder is used as given, without appFolder added.
    f.data = dataDir && !dataDir->empty()
                 ? trimSlashes(*dataDir)
                 : base(env, "XDG_DATA_HOME", ".local/share") + "/" + appFolder;
    f.config = base(env, "XDG_CONFIG_HOME", ".config") + "/" + appFolder;
    return f;
}

std::string createPrivateFolder(const std::string& path) {
    if (path.empty()) return "no folder given";
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash: "/a/b" creates "/a", then "/a/b" once
        // no slash is left.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || partial == "/") continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot create " + partial + ": " + std::strerror(errno);
    }
    // mkdir also reports EEXIST for a plain file, so the final path is checked to be a directory.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "cannot reach " + path + ": " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return path + " is not a folder";
    // Creating files in a folder takes both write and search permission.
    if (::access(path.c_str(), W_OK | X_OK) != 0) return path + " is not writable";
    return {};
}

std::string withSlash(std::string path) {
    path = trimSlashes(std::move(path));
    if (path != "/") path += '/';
    return path;
}

}  // namespace eng
