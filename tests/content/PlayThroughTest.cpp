// The whole game from an empty data folder, played through the real executable by
// scripts/play-through.sh; afterwards the store must hold exactly the keys the record format
// names for what was played, and the creature's skin.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/Png.hpp"
#include "record/Progress.hpp"
#include "tests/support/Commands.hpp"
#include "tests/support/Scratch.hpp"

namespace {

namespace fs = std::filesystem;

// The keys slot 0's record is stored under, from its own values.
std::set<std::string> recordKeys() {
    std::set<std::string> keys = {"0a",  "0an", "0al", "0c0", "0c1",
                                  "0ft", "0i",  "0t",  "0pt", "0ms"};
    for (int k = 0; k < 9; ++k)
        keys.insert("0bs" + std::to_string(k));
    for (size_t k = 0; k < Progress::get().abilities.size(); ++k) {
        keys.insert("0an" + std::to_string(k));
        keys.insert("0al" + std::to_string(k));
    }
    for (size_t k = 0; k < Progress::get().improvementInfos.size(); ++k) {
        const auto& part = Progress::get().improvementInfos[k];
        for (const char* suffix : {"in", "ix", "iy", "ic", "ih"})
            keys.insert("0" + std::string(suffix) + std::to_string(k));
        if (part.posZ != 0) keys.insert("0iz" + std::to_string(k));
        if (part.rotZ != 0) keys.insert("0ir" + std::to_string(k));
    }
    return keys;
}

TEST(PlayThrough, FromAnEmptyFolderToTheMenuLeavesExactlyTheRecordAndItsSkin) {
    const fs::path dir = hatchling::test::scratch();
    const fs::path data = dir / "data";
    const hatchling::test::CommandRun run = hatchling::test::runCommand(
        "HATCHLING_BIN=" + hatchling::test::executable("hatchling") + " " +
        std::string(HATCHLING_SOURCE_DIR) + "/scripts/play-through.sh " + data.string());
    ASSERT_EQ(run.exitCode, 0) << "scripts/play-through.sh failed:\n" << run.output;

    eng::AppConfig config = content::gameConfig();
    config.dataDir = data.string();
    content::GameServices services(config, true);
    Progress::get().id = 0;
    Progress::get().Load();
    EXPECT_FALSE(Progress::get().HasNextSave()) << "one creature was hatched";
    EXPECT_EQ(Progress::get().mission, 1) << "stage 0 was won";
    EXPECT_FALSE(Progress::get().improvementInfos.empty());
    EXPECT_FALSE(Progress::get().abilities.empty()) << "an ability was bought";

    // The record's keys, and besides them only the menu's and the skin save's own.
    std::set<std::string> want = recordKeys();
    for (const char* own : {"Options", "Control", "skinSave"})
        want.insert(own);
    const auto stored = Progress::get().store().keys();
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), want);

    auto image = eng::png::load((data / "0.png").string());
    ASSERT_TRUE(image) << "the skin was saved";
    EXPECT_EQ(image.value().width, 512);
    EXPECT_EQ(image.value().height, 512);
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
