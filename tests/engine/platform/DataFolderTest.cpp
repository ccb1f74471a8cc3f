/*
 * Checks how candidate data folders are listed and how the first one holding a marker file is
 * picked. The tests fill a DataSearch, turn it into an ordered list with dataFolderCandidates and
 * hand that list to findDataFolder, whose result carries an optional folder and a message for the
 * failed case. The list tests compare plain strings; the search tests work in a scratch directory.
 */
#include "engine/platform/DataFolder.hpp"
#include "tests/support/Scratch.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The folders come first because an ofstream creates none. The temporary stream closes at the end
// of its statement, so the file is complete before a search looks for it.
void marker(const fs::path& folder) {
    fs::create_directories(folder / "maps");
    std::ofstream(folder / "maps" / "0.txt") << "map";
}

}  // namespace

TEST(DataFolder, CandidatesComeInTheDocumentedOrder) {
    eng::DataSearch s;
    s.appFolder = "game";
    s.environment = "/opt/copy";
    s.executableDir = "/usr/games";
    s.installPrefix = "/usr/local";
    s.sourceDataDir = "/src/game/assets";
    // /usr/games yields itself and then two places under its parent /usr; the install prefix
    // /usr/local adds only its share/games/game.
    EXPECT_EQ(eng::dataFolderCandidates(s),
              (std::vector<std::string>{"/opt/copy", "/usr/games", "/usr/share/games/game",
                                        "/usr/share/game", "/usr/local/share/games/game",
                                        "/src/game/assets"}));
}

TEST(DataFolder, EmptyInputsAndRepeatsAreLeftOut) {
    eng::DataSearch s;
    s.appFolder = "game";
    s.executableDir = "/usr/games/";
    s.installPrefix = "/usr";  // the same place as the executable's prefix
    // The trailing slash is gone, and /usr/share/games/game, reached from both prefixes, is listed
    // once.
    EXPECT_EQ(eng::dataFolderCandidates(s),
              (std::vector<std::string>{"/usr/games", "/usr/share/games/game", "/usr/share/game"}));
    EXPECT_TRUE(eng::dataFolderCandidates({}).empty());
}

// Both an installed prefix and the source tree hold the data: the prefix, earlier in the
// order, wins; without it the source tree is found; a folder without the marker never counts.
TEST(DataFolder, FirstFolderHoldingTheMarkerWins) {
    const fs::path root = hatchling::test::scratch();
    const fs::path exe = root / "prefix" / "games";
    fs::create_directories(exe);
    fs::create_directories(root / "empty");
    marker(root / "prefix" / "share" / "games" / "game");
    marker(root / "source");
    eng::DataSearch s;
    s.appFolder = "game";
    // First in the order and an existing folder, so only the absent marker makes the search go on.
    s.environment = (root / "empty").string();
    s.executableDir = exe.string();
    s.sourceDataDir = (root / "source").string();
    const auto found = eng::findDataFolder(eng::dataFolderCandidates(s), "maps/0.txt");
    ASSERT_TRUE(found.folder);
    EXPECT_EQ(*found.folder, (root / "prefix" / "share" / "games" / "game").string());

    // The search settings stay as they were; only the disk changes.
    fs::remove_all(root / "prefix" / "share");
    const auto fallback = eng::findDataFolder(eng::dataFolderCandidates(s), "maps/0.txt");
    ASSERT_TRUE(fallback.folder);
    EXPECT_EQ(*fallback.folder, (root / "source").string());
}

TEST(DataFolder, NothingFoundNamesEveryPlaceTried) {
    const fs::path root = hatchling::test::scratch();
    const std::vector<std::string> places{(root / "a").string(), (root / "b").string()};
    const auto found = eng::findDataFolder(places, "maps/0.txt");
    EXPECT_FALSE(found.folder);
    const std::string m = found.message("maps/0.txt");
    EXPECT_NE(m.find("maps/0.txt"), std::string::npos) << m;
    for (const std::string& p : places)
        EXPECT_NE(m.find(p), std::string::npos) << m;
    EXPECT_NE(eng::findDataFolder({}, "x").message("x").find("no folder"), std::string::npos);
}
