#include "content/startup/SampleRecord.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "record/Progress.hpp"
#include "tests/support/Scratch.hpp"

namespace {

namespace fs = std::filesystem;

// The test's own folder, for record folders that are not there yet.
fs::path recordScratch() {
    return hatchling::test::scratch();
}

}  // namespace

// The folder opened as the game opens it holds slot 0 with the sample's parts and the abilities
// in button order.
TEST(SampleRecord, TheGameLoadsTheAbilitiesInButtonOrder) {
    const fs::path dir = recordScratch() / "data";
    ASSERT_EQ(content::saveSampleRecord(dir.string(), {"Sonar", "AirBomb", "Cobweb"}), "");
    eng::AppConfig config = content::gameConfig();
    config.dataDir = dir.string();
    {
        content::GameServices services(config, true);
        Progress::get().id = 0;
        Progress::get().Load();
        ASSERT_EQ(Progress::get().abilities.size(), 3u);
        EXPECT_EQ(Progress::get().abilities[0].name, "Sonar");
        EXPECT_EQ(Progress::get().abilities[1].name, "AirBomb");
        EXPECT_EQ(Progress::get().abilities[2].name, "Cobweb");
        EXPECT_FALSE(Progress::get().improvementInfos.empty());
    }
    Progress::get().Clear();
}

// A gallery's worth: every slot asked for holds the creature, one after another, and no more.
TEST(SampleRecord, FillsTheSlotsAskedFor) {
    const fs::path dir = recordScratch() / "data";
    ASSERT_EQ(content::saveSampleRecord(dir.string(), {"Wing"}, 3), "");
    eng::AppConfig config = content::gameConfig();
    config.dataDir = dir.string();
    {
        content::GameServices services(config, true);
        int found = 0;
        Progress::get().id = -1;
        while (Progress::get().HasNextSave()) {
            Progress::get().GetNextCreature();
            ASSERT_EQ(Progress::get().abilities.size(), 1u) << Progress::get().id;
            EXPECT_EQ(Progress::get().abilities[0].name, "Wing");
            ++found;
        }
        EXPECT_EQ(found, 3);
    }
    Progress::get().Clear();
}

// Nothing is written on a refusal, and a folder with files in it is never written over.
TEST(SampleRecord, RefusesWhatCannotBeAFairRecord) {
    const fs::path root = recordScratch();
    const fs::path used = root / "used";
    fs::create_directories(used);
    std::ofstream(used / "store.db") << "someone's saves";
    struct Case {
        fs::path dir;
        std::vector<std::string> names;
        const char* says;
        int slots = 1;
    };
    const Case cases[] = {
        {root / "five", {"Running", "Jumping", "Wing", "Digging", "Claw"}, "at most 4"},
        {root / "unknown", {"Running", "Teleport"}, "\"Teleport\" is no ability"},
        {used, {"Running"}, "already holds files"},
        {"", {"Running"}, "no data folder"},
        {root / "none", {"Running"}, "slots must be 1 to 100", 0},
        {root / "many", {"Running"}, "slots must be 1 to 100", 101},
    };
    for (const Case& c : cases) {
        const std::string error = content::saveSampleRecord(c.dir.string(), c.names, c.slots);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.dir << ": " << error;
        if (c.dir != used && !c.dir.empty()) {
            EXPECT_FALSE(fs::exists(c.dir)) << c.dir;
        }
    }
    std::ifstream in(used / "store.db");
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "someone's saves");
}
