// The real executable started at the body-shape editor, played by a script from an empty data
// folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "engine/storage/Png.hpp"
#include "record/Progress.hpp"
#include "tests/support/Commands.hpp"
#include "tests/support/Scratch.hpp"

namespace {

namespace fs = std::filesystem;

using ShapeRun = hatchling::test::CommandRun;

// Runs the executable to its end and returns its exit code and output; args is appended as it
// stands, so one string can carry several switches.
ShapeRun shapeHatchling(const fs::path& data, const std::string& args) {
    return hatchling::test::runCommand(hatchling::test::executable("hatchling") +
                                       " --headless --data-dir " + data.string() + " " + args);
}

TEST(BodyShapeCommand, AScriptedShapeAndFoodReachTheStore) {
    const fs::path dir = hatchling::test::scratch();
    const ShapeRun run =
        shapeHatchling(dir / "data", "--body-shape --frames 150 --input-script " +
                                         std::string(HATCHLING_TEST_DATA) + "/body-shape-play.txt");
    // Everything below reads what the finished process left on disk, so a failed run stops here
    // with its output.
    ASSERT_EQ(run.exitCode, 0) << run.output;

    eng::AppConfig config = content::gameConfig();
    config.dataDir = (dir / "data").string();
    {
        // Opens the same data folder in this process, so the values come from storage and not from
        // the run's memory.
        content::GameServices services(config, true);
        eng::KeyValueStore& store = services.store();
        // The belly widened all the way, the neck narrowed all the way, the tail two steps.
        const float shape[9] = {1, 1.2f, 1, 1, 1.5f, 1, 1, 1, 0.75f};
        // Index is the bone, from tail tip 0 to neck 8. Widening is stored as the slider shows it,
        // so two steps of 0.1 give 1.2. Narrowing is stored at half: the scene test finds 0.9
        // stored as 0.95, and at that rate 0.75 matches a slider at 0.5.
        for (int i = 0; i < 9; ++i)
            EXPECT_FLOAT_EQ(store.getFloat("0bs" + std::to_string(i)), shape[i]) << i;
        EXPECT_EQ(store.getInt("0ft"), 1);
        EXPECT_EQ(store.getInt("0c0"), 16777215);
        EXPECT_EQ(store.getInt("0c1"), 0);
        // A full play-through does leave this key; stopping after the body shape must not.
        EXPECT_FALSE(store.hasKey("0a"));
        auto skin = eng::png::load((dir / "data" / "0.png").string());
        ASSERT_TRUE(skin.ok()) << skin.message();
        EXPECT_EQ(skin.value().width, 512);
        EXPECT_EQ(skin.value().height, 512);
    }
    // Progress is shared by the whole process, so it is emptied for whichever test runs next.
    Progress::get().Clear();
}

}  // namespace
