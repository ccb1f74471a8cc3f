#pragma once
#include <string>

namespace eng {

// Sends the development log (spdlog's default logger, named name) to stderr and to <name>.log in
// the data folder, which rolls over at 1 MB keeping three old files. Without a usable folder the
// log goes to stderr only. Returns false then.
bool startLog(const std::string& dataFolder, const std::string& name, bool verbose = false);

}  // namespace eng
