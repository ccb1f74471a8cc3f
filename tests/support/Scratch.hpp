#pragma once

// Scratch folders for tests. Each test process has one root under the system's temporary folder,
// named with the process id so that runs of the suite from several checkouts on one machine
// never meet; it is removed, with everything in it, when the process ends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace hatchling::test {

inline const std::filesystem::path& scratchRoot() {
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("hatchling-test-" + std::to_string(::getpid()));
    static const struct Cleanup {
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(root, ec);
        }
    } cleanup;
    return root;
}

// A folder of the running test's own, made empty.
inline std::filesystem::path scratch() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';  // parameterised tests name themselves "Prefix/Suite.Test/N"
    const std::filesystem::path dir = scratchRoot() / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace hatchling::test
