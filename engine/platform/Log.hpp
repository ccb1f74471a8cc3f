#pragma once
#include <string>

namespace eng {

// The development log: spdlog's default logger, named name, writing to stderr. Until
// logToFolder decides where its file goes, what it says is also held in memory (the last 512
// lines), so that a start-up which logs before it knows whether it may write anywhere still has
// those lines in its file.
void startLog(const std::string& name, bool verbose = false);

// Adds <name>.log in dataFolder, which rolls over at 1 MB keeping three old files, and writes
// into it the lines held since startLog. With no folder ("") the log stays on stderr only and
// the held lines are dropped: what a run that must leave the data folder untouched does.
// Returns false when no file was opened.
bool logToFolder(const std::string& dataFolder);

}  // namespace eng
