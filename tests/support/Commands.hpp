#pragma once

// Commands the tests run: the build's own executables and the repository's scripts, on command
// lines the tests write themselves (no outside input reaches the shell).

#include <filesystem>
#include <string>

namespace hatchling::test {

struct CommandRun {
    int exitCode = -1;   // -1 when the command did not exit by itself
    std::string output;  // its output and error output
};

// Runs a command line through the shell and collects what it writes; its error output is sent
// along with its output.
CommandRun runCommand(const std::string& command);

// Runs a command line through the shell, its output where the command line sends it; the exit
// code, -1 when it did not exit by itself.
int shellStatus(const std::string& command);

// The path of one of this build's executables ("hatchling", "hatchling-mapgen", ...).
std::string executable(const std::string& name);

// A file's whole content; empty when there is none to read.
std::string readText(const std::filesystem::path& file);

}  // namespace hatchling::test
