#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mapgen {

// Writes the whole file or nothing: the bytes go to a temporary file beside it, which is synced
// and renamed over the target. Returns the path and the reason when it fails.
std::optional<std::string> writeWholeFile(const std::filesystem::path& path,
                                          std::string_view bytes);

// Creates the folder and its parents; the path and the reason when it fails.
std::optional<std::string> makeFolder(const std::filesystem::path& folder);

}  // namespace mapgen
