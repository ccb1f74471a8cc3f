/*
 * Checks where an application's data and config folders resolve to and how a private folder is
 * made. resolveFolders reads its variables through a lookup function, so the cases supply their
 * own maps and leave the process environment alone.
 */
#include "engine/platform/Folders.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include "tests/support/Scratch.hpp"

namespace {
// The lambda owns the map, so the returned pointers stay valid as long as the lookup itself lives.
// An absent name gives null, as getenv does, while a variable set to nothing gives an empty
// string.
eng::EnvironmentLookup env(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}
}  // namespace

// The folder name is the application's: nothing of it is built into the engine.
TEST(Folders, FollowXdgWithDefaultsAndOverride) {
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<std::string> dataDir;
        std::string data, config;
    };
    const Case cases[] = {
        {{{"HOME", "/home/p"}}, {}, "/home/p/.local/share/mygame", "/home/p/.config/mygame"},
        {{{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/d/"}, {"XDG_CONFIG_HOME", "/c"}},
         {},
         "/d/mygame",
         "/c/mygame"},
        // Relative XDG values are ignored.
        {{{"HOME", "/home/p"}, {"XDG_DATA_HOME", "rel"}, {"XDG_CONFIG_HOME", ""}},
         {},
         "/home/p/.local/share/mygame",
         "/home/p/.config/mygame"},
        {{{"HOME", "/home/p"}}, "/tmp/mine/", "/tmp/mine", "/home/p/.config/mygame"},
    };
    // The last case shows that an override replaces the data folder alone: config still follows
    // HOME.
    for (const Case& c : cases) {
        eng::Folders f = eng::resolveFolders("mygame", c.dataDir, env(c.env));
        EXPECT_EQ(f.data, c.data);
        EXPECT_EQ(f.config, c.config);
    }
    EXPECT_EQ(eng::withSlash("/a/b"), "/a/b/");
    EXPECT_EQ(eng::withSlash("/a/b//"), "/a/b/");
}

TEST(Folders, CreatedOwnerOnly) {
    const auto root = hatchling::test::scratch();
    const std::string path = (root / "share" / "hatchling").string();
    EXPECT_EQ(eng::createPrivateFolder(path), "");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds, leaving the permissions: all for
    // the owner, none for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(eng::createPrivateFolder(path), "");  // again: fine
    std::ofstream((root / "file").string()) << "x";
    // A regular file already holds this path, so an error text comes back instead of the empty
    // string that means success.
    EXPECT_NE(eng::createPrivateFolder((root / "file").string()), "");
    std::filesystem::remove_all(root);
}
