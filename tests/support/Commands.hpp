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

// Runs a command line through the shell with its output and error output sent to log; the exit
// code. When that is not 0, the end of the log is shown on the test's error output, so a failing
// test says why the command failed (and the sanitizer build's launcher sees a leak checker that
// broke down in the command).
int runLogged(const std::string& command, const std::filesystem::path& log);

// The path of one of this build's executables ("hatchling", "hatchling-mapgen", ...).
std::string executable(const std::string& name);

// A file's whole content; empty when there is none to read.
std::string readText(const std::filesystem::path& file);

}  // namespace hatchling::test
