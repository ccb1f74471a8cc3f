/*
 * Runs the built hatchling-mapgen program through the shell and judges it by its exit status, its
 * two output streams and the files it leaves. The fixture gives each test a scratch folder;
 * runTool sends both streams to files there and reads them back once the command has ended. The
 * tests cover repeatable maps, refused options, the stage list and a folder that cannot be
 * written.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "core/Engine.hpp"
#include "map/LandList.hpp"
#include "map/StageLands.hpp"
#include "tests/mapgen/MapgenTestSupport.hpp"
#include "tests/support/Commands.hpp"
#include "tests/support/Scratch.hpp"

namespace mapgen::test {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    // The tests expect 0 for success, 1 when the output folder can't be made and 2 for refused
    // options.
    int status;
    std::string errors;
    std::string output;
};

// Runs the tool with fixed arguments (no outside input reaches the shell).
ToolRun runTool(const std::string& args, const fs::path& dir) {
    const std::string tool = hatchling::test::executable("hatchling-mapgen");
    // Each run in the same folder overwrites these two files, so they are read back before runTool
    // returns.
    const fs::path err = dir / "stderr.txt", out = dir / "stdout.txt";
    const int status = hatchling::test::shellStatus("'" + tool + "' " + args + " >'" +
                                                    out.string() + "' 2>'" + err.string() + "'");
    return {status, readFile(err.string()), readFile(out.string())};
}

class Tool : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP leaves SetUp and gtest then skips the test body, so no test runs with dir
        // still empty.
        if (!fs::exists(hatchling::test::executable("hatchling-mapgen")))
            GTEST_SKIP() << "hatchling-mapgen is not built";
        dir = hatchling::test::scratch();
    }
    fs::path dir;
};

TEST_F(Tool, WritesTheChosenMapsAndRepeatsThem) {
    // The quote opened after --out is closed by the caller once the folder is added.
    const std::string args = "--seed 4 --size 32x32 --land Desert --maps 3-4 --preview --out '";
    ASSERT_EQ(runTool(args + (dir / "a").string() + "'", dir).status, 0);
    ASSERT_EQ(runTool(args + (dir / "b").string() + "'", dir).status, 0);
    for (const char* f : {"Desert/3.txt", "Desert/4.txt", "Desert/3.png", "Desert/4.png"}) {
        const std::string a = readFile((dir / "a" / f).string());
        EXPECT_FALSE(a.empty()) << f;
        EXPECT_EQ(a, readFile((dir / "b" / f).string())) << f;
    }
    EXPECT_FALSE(fs::exists(dir / "a" / "Meadow"));
}

TEST_F(Tool, RefusesBadOptions) {
    // Each size breaks one rule: 100 is no multiple of 16, 16x16 has only 256 cells, and 1040x16
    // passes both checks (65 times 16, 16640 cells) but is too wide.
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--land ../etc", "no land named \"../etc\""},
        {"--size 100x100", "multiples of 16"},
        {"--size 16x16", "1024 cells"},
        {"--size 1040x16", "largest map the game builds"},
        {"--maps 15-10", "--maps"},
        {"--maps x", "--maps"},
    };
    for (const auto& c : cases) {
        const ToolRun r = runTool(std::string(c.args) + " --out '" + dir.string() + "'", dir);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.args << ": " << r.errors;
    }
    EXPECT_FALSE(fs::exists(dir / "Meadow"));
}

// The stage-map script takes each stage's land from this list; it must be the game's table.
TEST_F(Tool, ListsTheLandOfEveryStage) {
    const ToolRun r = runTool("--list-stage-lands", dir);
    ASSERT_EQ(r.status, 0) << r.errors;
    std::string expected;
    for (int stage = 0; stage < Engine::amountOfLevels; ++stage)
        expected +=
            std::to_string(stage) + "\t" + landList().at(size_t(landOfStage(stage))).name + "\n";
    EXPECT_EQ(r.output, expected);
}

TEST_F(Tool, ReportsAnUnwritableFolderWithItsPath) {
    // A plain file stands where the output folder should be, so no Tundra folder can be made
    // beneath it.
    const fs::path blocker = dir / "file";
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        std::fclose(f);
    }
    const ToolRun r = runTool(
        "--seed 1 --size 32x32 --land Tundra --maps 1 --out '" + blocker.string() + "'", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find((blocker / "Tundra").string()), std::string::npos) << r.errors;
}

}  // namespace
}  // namespace mapgen::test
