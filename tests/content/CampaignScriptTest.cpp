// The campaign played by the computer, cut to its first stage: scripts/campaign.sh from an empty
// data folder (the egg, the body shape, the editor's shopping, the stage) writes its line for
// the try, and scripts/balance-report.py makes the report and plots from it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/Png.hpp"
#include "tests/support/Commands.hpp"
#include "tests/support/Scratch.hpp"

namespace {

namespace fs = std::filesystem;

using hatchling::test::readText;
using hatchling::test::shellStatus;

}  // namespace

TEST(CampaignScript, PlaysTheFirstStageFromAnEggAndFeedsTheBalanceReport) {
    const fs::path dir = hatchling::test::scratch();
    const std::string source = HATCHLING_SOURCE_DIR;
    const fs::path lines = dir / "campaign.jsonl";
    ASSERT_EQ(shellStatus("LAST_STAGE=0 FRAMES=9000 HATCHLING_BIN=" +
                          hatchling::test::executable("hatchling") + " " + source +
                          "/scripts/campaign.sh " + (dir / "data").string() + " 1 3 > " +
                          lines.string() + " 2> " + (dir / "errors.txt").string()),
              0)
        << readText(dir / "errors.txt");

    const std::string text = readText(lines);
    const std::string first = text.substr(0, text.find('\n'));
    for (const char* field : {"\"stage\": 0", "\"try\": 1", "\"pointsBefore\": 5",
                              "\"bought\": [\"Running\"]", "\"abilities\": [\"Running\"]"})
        EXPECT_NE(first.find(field), std::string::npos) << field << " in " << first;
    EXPECT_NE(text.find("\"outcome\": \"won\""), std::string::npos) << text;

    // A damaged line is passed over; the report and its three plots are made.
    std::ofstream(lines, std::ios::app) << "{not json\n";
    const fs::path out = dir / "report";
    ASSERT_EQ(shellStatus(source + "/scripts/balance-report.py " + out.string() + " " +
                          lines.string() + " > " + (dir / "report.txt").string() + " 2>&1"),
              0)
        << readText(dir / "report.txt");
    const std::string md = readText(out / "balance.md");
    EXPECT_NE(md.find("## Stage by stage"), std::string::npos) << md;
    EXPECT_NE(md.find("\n| 0 | "), std::string::npos) << md;
    EXPECT_NE(readText(dir / "report.txt").find("not JSON, skipped"), std::string::npos);
    for (const char* plot : {"tries-frames.png", "causes.png", "points-purchases.png"}) {
        auto image = eng::png::load((out / plot).string());
        ASSERT_TRUE(image) << plot;
        EXPECT_GT(image.value().width, 500) << plot;
    }
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}
