#pragma once
#include <filesystem>
#include <string>

#include "tests/support/Scratch.hpp"

// A fresh folder in the test's scratch folder, removed with everything in it.
struct TempFolder {
    std::string path;
    TempFolder() {
        static int made = 0;
        path = (hatchling::test::scratch() / ("folder-" + std::to_string(++made))).string();
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
};
