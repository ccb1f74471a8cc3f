#include "tests/support/Scratch.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace hatchling::test {

namespace fs = std::filesystem;

const fs::path& scratchRoot() {
    static const fs::path root = [] {
        // The process id in the name only helps a person find a run's folder.
        std::string pattern = (fs::temp_directory_path() /
                               ("hatchling-test-" + std::to_string(::getpid()) + "-XXXXXX"))
                                  .string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("hatchling tests: no scratch folder");
            std::abort();
        }
        return fs::path(pattern);
    }();
    // Only the process that made the root removes it: a forked child that exits must not take
    // its parent's folders with it. A run with a failed test keeps its folders for a person to
    // look into.
    static const struct Cleanup {
        pid_t owner = ::getpid();
        ~Cleanup() {
            if (::getpid() != owner) return;
            if (::testing::UnitTest::GetInstance()->Failed()) {
                std::fprintf(stderr, "hatchling tests: the failed run's folders are kept in %s\n",
                             root.c_str());
                return;
            }
            std::error_code ec;
            fs::remove_all(root, ec);
        }
    } cleanup;
    return root;
}

fs::path scratch() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "outside";
    if (info) {
        name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised tests name themselves "Prefix/Suite.Test/N"
    }
    const fs::path dir = scratchRoot() / name;
    // Emptied once per test, so a later call of the same test finds what the first one made.
    static std::string prepared;
    std::error_code ec;
    if (prepared != name) {
        fs::remove_all(dir, ec);
        prepared = name;
    }
    fs::create_directories(dir);
    return dir;
}

void keepAwayFromHome() {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        const fs::path dir = scratchRoot() / "home" / name;
        fs::create_directories(dir);
        ::setenv(name, dir.c_str(), 1);
    }
}

}  // namespace hatchling::test
