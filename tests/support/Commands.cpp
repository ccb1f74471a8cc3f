#include "tests/support/Commands.hpp"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hatchling::test {

namespace {

int exitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

CommandRun runCommand(const std::string& command) {
    CommandRun run;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return run;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p))
        run.output.append(buf, n);
    run.exitCode = exitCodeOf(::pclose(p));
    // A child whose leak checker broke down at exit says so on our stderr too, where the
    // launcher of the sanitizer build's tests looks to decide whether to run the test again.
    if (run.output.find("LeakSanitizer has encountered a fatal error") != std::string::npos)
        std::fputs(run.output.c_str(), stderr);
    return run;
}

int shellStatus(const std::string& command) {
    return exitCodeOf(std::system(command.c_str()));
}

int runLogged(const std::string& command, const std::filesystem::path& log) {
    const int code = shellStatus(command + " > '" + log.string() + "' 2>&1");
    if (code != 0) {
        constexpr size_t shown = 4096;
        const std::string text = readText(log);
        std::fprintf(stderr, "exit code %d from: %s\n--- the end of %s ---\n%s\n", code,
                     command.c_str(), log.string().c_str(),
                     text.substr(text.size() > shown ? text.size() - shown : 0).c_str());
    }
    return code;
}

std::string executable(const std::string& name) {
    return (std::filesystem::path(HATCHLING_BIN_DIR) / name).string();
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace hatchling::test
