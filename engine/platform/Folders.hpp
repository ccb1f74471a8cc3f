#pragma once
#include <functional>
#include <optional>
#include <string>

namespace eng {

// Where the game keeps its files: the data folder (store, skins, log) and the config folder
// (settings.toml), both without a trailing slash.
struct Folders {
    std::string data;
    std::string config;
};

using EnvironmentLookup = std::function<const char*(const char*)>;

// Follows the XDG base directories: $XDG_DATA_HOME/<appFolder> (default
// ~/.local/share/<appFolder>) and $XDG_CONFIG_HOME/<appFolder> (default ~/.config/<appFolder>).
// A relative XDG value is ignored, as the XDG rules ask. dataDir (--data-dir) replaces the data
// folder. appFolder is the application's own folder name, a single path component.
Folders resolveFolders(const std::string& appFolder,
                       const std::optional<std::string>& dataDir = std::nullopt,
                       const EnvironmentLookup& env = ::getenv);

// Creates the folder and any missing parents, readable by the owner only. An existing folder is
// left as it is. Returns an empty string on success, the reason otherwise.
std::string createPrivateFolder(const std::string& path);

// path followed by exactly one "/".
std::string withSlash(std::string path);

}  // namespace eng
